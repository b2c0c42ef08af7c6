// The parameters of an effect as the SDK's library keeps them inside the plug-in: one parameter
// object per registered parameter, held by the effect's parameter manager.
//
// The host never sees these objects; it reaches the parameters through the effect's host-facing
// functions (`AAX_IEffectParameters`), which look them up by identifier.
// Ownership: the manager owns its parameters; a parameter pointer stays valid until the manager
// removes all its parameters or is destroyed.
#pragma once

#include "AAX.h"

#include <string>
#include <vector>

/** A parameter's identifier: a NUL-terminated UTF-8 text, the host's key for the parameter. */
using AAX_CParamID = const char*;

/** The library keeps this many bytes of an identifier, its terminator included: 31 bytes of text.
    A longer identifier is registered under its first 31 bytes (which may split a character). */
inline constexpr int32_t kAAX_ParameterIdentifierMaxSize = 32;

/** The assertion note the library reports to the host (`AAX_IController::ReportAssertionFailure`)
    when it registers a parameter under the first 31 bytes of a longer identifier; the full
    identifier follows it. */
inline constexpr const char* kAAX_IdentifierTooLongNote = "parameter identifier longer than 31 bytes: ";

enum AAX_EParameterType : int32_t
{
    AAX_eParameterType_Discrete   = 0,  ///< takes only its steps' values
    AAX_eParameterType_Continuous = 1,
};

/** Where a control shows the parameter's minimum, as bits; 0 is bottom and left. */
using AAX_EParameterOrientation = uint32_t;

enum : AAX_EParameterOrientation
{
    AAX_eParameterOrientation_Default         = 0,
    AAX_eParameterOrientation_TopMinBottomMax = 1,
    AAX_eParameterOrientation_RightMinLeftMax = 2,
};

/** One parameter. Values are normalized: 0 to 1 by the plug-in's promise; the library neither
    clamps nor converts them. Every function may be called on any thread and none blocks for
    long; the name is the only part that changes apart from the value. */
class AAX_IParameter
{
public:
    virtual ~AAX_IParameter() = default;

    /** The identifier as the library keeps it (at most 31 bytes); valid for the parameter's life. */
    virtual AAX_CParamID Identifier() const = 0;

    virtual std::string Name() const = 0;
    virtual void SetName (const std::string& name) = 0;

    /** The shorter names for display in little room, in the order they were registered. */
    virtual std::vector<std::string> ShortenedNames() const = 0;

    virtual double GetNormalizedDefaultValue() const = 0;
    virtual bool Automatable() const = 0;
    virtual int32_t GetNumberOfSteps() const = 0;
    virtual AAX_EParameterType GetType() const = 0;
    virtual AAX_EParameterOrientation GetOrientation() const = 0;

    /** The value, the default value until another is set. */
    virtual double GetNormalizedValue() const = 0;

    /** The plug-in's change of the value: takes it and posts it to the host's automation
        delegate, when the host gave one. */
    virtual void SetNormalizedValue (double value) = 0;

    /** The host's change of the value: takes it and tells no one. */
    virtual void UpdateNormalizedValue (double value) = 0;

    /** A person's touch and release of the parameter's control, passed to the host's automation
        delegate, when the host gave one. */
    virtual void Touch() = 0;
    virtual void Release() = 0;
};

/** The parameters of one effect instance, in registration order. What a controls chunk needs:
    the parameters by index with their identifiers, each one by identifier, and their values.
    Lookups take time independent of the number of parameters. Any thread while the parameters
    stand (between the end of the effect's registration and its uninitialisation). */
class AAX_IParameterManager
{
public:
    virtual ~AAX_IParameterManager() = default;

    virtual int32_t NumParameters() const = 0;

    /** Parameter `index` in registration order, or null outside 0 to the count less one. */
    virtual AAX_IParameter* GetParameter (int32_t index) const = 0;

    /** The parameter with this exact identifier (as the library keeps it), or null. */
    virtual AAX_IParameter* GetParameterByID (AAX_CParamID identifier) const = 0;

    /** The registration index of the parameter `identifier`, or -1. */
    virtual int32_t GetParameterIndex (AAX_CParamID identifier) const = 0;
};
