// Reads every input as a state file. A damaged file must be refused with StateFileError,
// never read past its end; a file that is read must format back to the same bytes.
#include <StateFile.h>

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    try
    {
        const auto state = aaxhost::parseStateFile (data, size);
        const auto bytes = aaxhost::formatStateFile (state);

        if (bytes.size() != size || std::memcmp (bytes.data(), data, size) != 0)
            std::abort();
    }
    catch (const aaxhost::StateFileError&)
    {
    }

    return 0;
}
