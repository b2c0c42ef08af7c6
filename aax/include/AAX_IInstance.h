// The objects of one plug-in instance and the host's controller they talk back to.
//
// The host makes an instance's objects with the effect's creation procedures
// (`AAX_CCreateObjectProc`, see AAX_IDescription.h): procedure id 0 makes the effect parameters,
// id 1 the view. The host owns each object and deletes it through `AAX_IObject`'s destructor,
// on a host thread, after `Uninitialize`.
#pragma once

#include "AAX.h"
#include "AAX_IChunks.h"
#include "AAX_ITransport.h"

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

/** The view object of an instance (procedure id 1). */
class AAX_IEffectGUI : public AAX_IObject
{
};
