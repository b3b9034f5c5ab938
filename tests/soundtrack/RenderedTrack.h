// The soundtrack rendered once per test run and shared by the test cases that examine it.
#pragma once

#include "Soundtrack.h"

const soundtrack::RenderedTrack& SharedTrack();
