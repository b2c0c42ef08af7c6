// The objects of one plug-in instance and the host's controller they talk back to.
//
// The host makes an instance's objects with the effect's creation procedures
// (`AAX_CCreateObjectProc`, see AAX_IDescription.h): procedure id 0 makes the effect parameters,
// id 1 the view (AAX_IView.h). The host owns each object and deletes it through `AAX_IObject`'s
// destructor, on a host thread, after `Uninitialize`.
#pragma once

#include "AAX.h"
#include "AAX_IAutomation.h"
#include "AAX_IChunks.h"
#include "AAX_IParameters.h"
#include "AAX_ITransport.h"

#include <string>

class AAX_IObject
{
public:
    virtual ~AAX_IObject() = default;
};

/** The host's side of one instance. Made and owned by the host; outlives the instance's objects. */
class AAX_IController
{
public:
    virtual ~AAX_IController() = default;

    /** Host threads. The instance's sample rate. */
    virtual AAX_Result GetSampleRate (AAX_CSampleRate* sampleRate) const = 0;
    /** Host threads. The stem formats of the instance's main input and output. */
    virtual AAX_Result GetInputStemFormat (AAX_EStemFormat* format) const = 0;
    virtual AAX_Result GetOutputStemFormat (AAX_EStemFormat* format) const = 0;
    /** Any thread. Tells the host the instance's latency in samples. */
    virtual AAX_Result SetSignalLatency (int32_t samples) = 0;
    /** Any thread. The host's transport; it belongs to the controller. */
    virtual const AAX_ITransport* GetTransport() const = 0;

    /** Any thread, never blocking for long. The SDK's library tells the host that the plug-in
        broke one of its rules, described by `note` (the host copies it); the instance goes on. */
    virtual AAX_Result ReportAssertionFailure (const char* note) = 0;

    /** Host thread, during `Initialize`. The host's automation side, which the library hands to
        the parameters it registers; null when the host records no automation. It belongs to the
        controller. */
    virtual AAX_IAutomationDelegate* GetAutomationDelegate() const = 0;
};

/** The processing-and-parameters object of an instance (procedure id 0). */
class AAX_IEffectParameters : public AAX_IObject
{
public:
    /** Host thread, once, before any processing. `controller` stays the host's and lives until
        `Uninitialize` has returned. */
    virtual AAX_Result Initialize (AAX_IController* controller) = 0;

    /** Host thread, once, after the last process procedure and before deletion. */
    virtual AAX_Result Uninitialize() = 0;

    /** Host thread. Fills the private-data field `field` of the algorithm context: `data` is the
        host's block of `size` bytes (the size the component declared), which the host keeps and
        hands to every process procedure in that field. Called once for each private-data field
        after `Initialize`, and again whenever the host resets the field. */
    virtual AAX_Result ResetFieldData (AAX_CFieldIndex field, void* data, uint32_t size) = 0;

    // The effect's parameters as the host reaches them: host threads, after `Initialize` has
    // returned and before `Uninitialize`, several at once if need be; none blocks for long. The
    // host addresses a parameter by the identifier `GetParameterIDFromIndex` gave it. A function
    // that finds no parameter for its identifier changes nothing, writes nothing and answers
    // AAX_ERROR_INVALID_PARAMETER_ID. Values are normalized, 0 to 1. Texts are UTF-8 and the
    // host's strings; the effect assigns them.

    /** The number of parameters, the bypass parameter included. */
    virtual AAX_Result GetNumberOfParameters (int32_t* numParameters) const = 0;
    /** The identifier of parameter `index`, from 0 in registration order; AAX_ERROR_INVALID_ARGUMENT
        for an index outside the parameters. */
    virtual AAX_Result GetParameterIDFromIndex (int32_t index, std::string* identifier) const = 0;
    /** The registration index of the parameter. */
    virtual AAX_Result GetParameterIndex (AAX_CParamID identifier, int32_t* index) const = 0;
    /** The parameter's full name. */
    virtual AAX_Result GetParameterName (AAX_CParamID identifier, std::string* name) const = 0;
    /** A name of at most `length` characters, for display in little room. */
    virtual AAX_Result GetParameterNameOfLength (AAX_CParamID identifier, std::string* name, int32_t length) const = 0;
    virtual AAX_Result GetParameterNormalizedValue (AAX_CParamID identifier, double* value) const = 0;
    /** Sets the value. */
    virtual AAX_Result SetParameterNormalizedValue (AAX_CParamID identifier, double value) = 0;
    /** Moves the value by `delta`, kept within 0 to 1. */
    virtual AAX_Result SetParameterNormalizedRelative (AAX_CParamID identifier, double delta) = 0;
    /** Sets the value as the host's own automation or restore does. */
    virtual AAX_Result UpdateParameterNormalizedValue (AAX_CParamID identifier, double value) = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue (AAX_CParamID identifier, double* value) const = 0;
    /** The text the plug-in shows for the current value, at most `maximumLength` characters;
        empty when the plug-in leaves the display to the host. */
    virtual AAX_Result GetParameterValueString (AAX_CParamID identifier, std::string* text, int32_t maximumLength) const = 0;
    /** The value a text stands for; AAX_ERROR_INVALID_STRING_CONVERSION when the parameter
        reads no texts. */
    virtual AAX_Result GetParameterValueFromString (AAX_CParamID identifier, double* value, const std::string& text) const = 0;
    virtual AAX_Result GetParameterNumberOfSteps (AAX_CParamID identifier, int32_t* numSteps) const = 0;
    virtual AAX_Result GetParameterType (AAX_CParamID identifier, AAX_EParameterType* type) const = 0;
    virtual AAX_Result GetParameterIsAutomatable (AAX_CParamID identifier, AAX_CBoolean* automatable) const = 0;
    virtual AAX_Result GetParameterOrientation (AAX_CParamID identifier, AAX_EParameterOrientation* orientation) const = 0;

    /** Any thread, never blocking. How often the plug-in has changed what the host shows of it
        (its parameters' names and such); the host reads it again when the count moved. */
    virtual AAX_Result GetNumberOfChanges (int32_t* numChanges) const = 0;

    // The instance's chunks (see AAX_IChunks.h). All on host threads, after `Initialize`; the
    // host may ask from several threads at once.

    /** Writes how many chunks the instance offers; their list never changes. */
    virtual AAX_Result GetNumberOfChunks (int32_t* numChunks) const = 0;

    /** Writes the id of chunk `index`, from 0 to the count less one; AAX_ERROR_INVALID_ARGUMENT
        for any other index. */
    virtual AAX_Result GetChunkIDFromIndex (int32_t index, AAX_CTypeID* chunkID) const = 0;

    /** Takes the present state of chunk `chunkID` and writes its size in bytes. The chunk
        taken is the one a following `GetChunk` for the same id on the same thread hands over,
        so a host asks both on one thread. */
    virtual AAX_Result GetChunkSize (AAX_CTypeID chunkID, uint32_t* size) = 0;

    /** Copies chunk `chunkID` into `chunk`, whose `fData` has room for `fSize` bytes, and sets
        its id and size. AAX_ERROR_INVALID_ARGUMENT, copying nothing, when the room is too small;
        a chunk of the instance's own may also need its size asked first on this thread. */
    virtual AAX_Result GetChunk (AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) = 0;

    /** Restores the instance from `chunk`, a chunk of id `chunkID` that this plug-in made
        before, perhaps in another process. Its bytes are read as untrusted input. */
    virtual AAX_Result SetChunk (AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) = 0;

    /** Writes whether `chunk` holds the instance's present state, as its chunk of the same id
        would now. */
    virtual AAX_Result CompareActiveChunk (const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) = 0;
};
