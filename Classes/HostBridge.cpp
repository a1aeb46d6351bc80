// SPDX-License-Identifier: MIT
#include "HostBridge.h"

#include "engine/Application.h"
#include "engine/Base.h"

#ifndef HOST_ACTIVITY_CLASS
#error "HOST_ACTIVITY_CLASS must name the host activity's Java class (slash-separated)"
#endif

namespace {

JavaVM* g_javaVM = nullptr;

std::string& activityClassName() {
    static std::string name = HOST_ACTIVITY_CLASS;
    return name;
}

#ifndef SALON_WEB
// The current thread's JNI environment, attaching the thread when the VM does not know it.
JNIEnv* currentEnv() {
    if (!g_javaVM) return nullptr;
    JNIEnv* env = nullptr;
    jint got = g_javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        if (g_javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (got != JNI_OK) {
        return nullptr;
    }
    return env;
}

void clearException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

// One static void call. `jniName` is the name used in the log lines (the banner hide logs
// under "hideAdBannerAtTopSide" although the Java method is "hideAdBanner").
void callStatic(JNIEnv* env, const char* method, const char* signature, const char* jniName,
                const jvalue* args) {
    jclass cls = env->FindClass(activityClassName().c_str());
    clearException(env);
    jmethodID id = cls ? env->GetStaticMethodID(cls, method, signature) : nullptr;
    clearException(env);
    engine::log("jni:%s() - called", jniName);
    if (!id) {
        engine::log("jni:failed %s()!", jniName);
        if (cls) env->DeleteLocalRef(cls);
        return;
    }
    env->CallStaticVoidMethodA(cls, id, args);
    clearException(env);
    env->DeleteLocalRef(cls);
}
#endif

} // namespace

void HostBridge::attachJavaVM(JavaVM* vm) {
    g_javaVM = vm;
}
JavaVM* HostBridge::javaVM() {
    return g_javaVM;
}
void HostBridge::setActivityClass(const std::string& name) {
    activityClassName() = name;
}
const std::string& HostBridge::activityClass() {
    return activityClassName();
}

void HostBridge::showAdBannerAtTopSide(bool atTop) {
#ifndef SALON_WEB
    if (JNIEnv* env = currentEnv()) {
        jvalue arg;
        arg.z = atTop ? JNI_TRUE : JNI_FALSE;
        callStatic(env, "showAdBannerAtTopSide", "(Z)V", "showAdBannerAtTopSide", &arg);
        return;
    }
#endif
    engine::log("host: showAdBannerAtTopSide(%s)", atTop ? "true" : "false");
}

void HostBridge::hideAdBanner() {
#ifndef SALON_WEB
    if (JNIEnv* env = currentEnv()) {
        callStatic(env, "hideAdBanner", "()V", "hideAdBannerAtTopSide", nullptr);
        return;
    }
#endif
    engine::log("host: hideAdBanner()");
}

void HostBridge::onKeyBackClicked() {
#ifndef SALON_WEB
    if (JNIEnv* env = currentEnv()) {
        callStatic(env, "onKeyBackClicked", "()V", "onKeyBackClicked", nullptr);
        return;
    }
#endif
    // The desktop host's answer to the back key on the title screen: leave the program.
    engine::log("host: onKeyBackClicked() - quit");
    engine::Application::requestQuit();
}
