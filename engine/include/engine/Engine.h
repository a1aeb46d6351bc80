// SPDX-License-Identifier: MIT
// Everything the game uses of the engine, for sources that want it all.
#pragma once

#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Base.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"
#include "engine/Notifications.h"
#include "engine/Platform.h"
#include "engine/Render.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "engine/Textures.h"
