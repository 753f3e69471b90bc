#pragma once
// Not shipped: the Windows metafiles that the picture tests load, each as a
// program on the platform writes it. Text in one EXTTEXTOUT record, in the code
// page of its font's character set; and a solid red box after each
// background mode, which must not change it.

#include <cstdint>
#include <string>
#include <vector>

namespace brov::metafiles {

struct NamedPicture {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<NamedPicture> wmfTestPictures();

} // namespace brov::metafiles
