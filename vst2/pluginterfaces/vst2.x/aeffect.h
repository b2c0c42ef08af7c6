// JUCE includes both VST 2.4 headers; fst declares everything in one, so both lead to the same.
#pragma once
#include "aeffectx.h"
