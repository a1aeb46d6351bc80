// SPDX-License-Identifier: MIT
// The application object the backends drive.
#include "engine/Application.h"

#include "engine/Base.h"

namespace engine {

namespace {
// Tracks the current application and a quit flag, both process-wide; a request only sets the flag,
// which stays set until cleared.
Application* g_application = nullptr;
bool g_quitRequested = false;
} // namespace

Application::Application() {
    if (g_application) log("Application: a second application object replaces the first");
    g_application = this;
}

Application::~Application() {
    // A replaced object must not unregister its successor: create A, then B, and destroying A
    // leaves B current.
    if (g_application == this) g_application = nullptr;
}

// Null when the current object is gone, even if a replaced one still lives.
Application* Application::instance() {
    return g_application;
}
void Application::requestQuit() {
    g_quitRequested = true;
}
bool Application::isQuitRequested() {
    return g_quitRequested;
}
void Application::clearQuitRequest() {
    g_quitRequested = false;
}

} // namespace engine
