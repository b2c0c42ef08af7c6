// The view object of one plug-in instance.
#pragma once

#include <AAX_IInstance.h>
#include <LiveObjects.h>

namespace AAXClasses
{
class JuceAAX_GUI final : public AAX_IEffectGUI
{
public:
    /** The creation procedure for procedure id 1. */
    static AAX_IObject* Create();

private:
    JuceAAX_GUI() = default;

    aax_library::LiveObject liveObject;
};
} // namespace AAXClasses
