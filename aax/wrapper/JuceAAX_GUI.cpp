#include "JuceAAX_GUI.h"

namespace AAXClasses
{
AAX_IObject* JuceAAX_GUI::Create()
{
    return new JuceAAX_GUI();
}
} // namespace AAXClasses
