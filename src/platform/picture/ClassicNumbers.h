#pragma once

#include <locale.h>

namespace brov::picture {

// While it lives, the C library prints numbers on this thread with a decimal
// point whatever the desktop's locale. The metafile converters print the SVG
// they hand us with printf, and a Qt program has taken the C library's locale
// from the environment: on a Polish or Spanish desktop "12.5" would come out as
// "12,5", which the SVG reader takes for two numbers. Only the numeric category
// changes, so text conversions keep the desktop's character set.
class ClassicNumbers {
public:
    ClassicNumbers();
    ~ClassicNumbers();
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    locale_t classic_;
    locale_t previous_;
};

} // namespace brov::picture
