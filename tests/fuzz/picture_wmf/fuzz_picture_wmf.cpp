// Any bytes given as a .wmf file load or raise brov::Error, never more.
#include "fuzz/PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return brov::fuzz::loadPicture(data, size, "wmf");
}
