// The scenes' own record.
#include "scenes/SceneState.h"

SceneState sceneState;
