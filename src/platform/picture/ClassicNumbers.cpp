/*
 * Swaps the calling thread's locale and restores it on destruction, which must therefore happen on
 * the same thread.
 */
#include "platform/picture/ClassicNumbers.h"

namespace brov::picture {

ClassicNumbers::ClassicNumbers()
    : classic_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))),
      previous_(classic_ ? uselocale(classic_) : locale_t(nullptr))
{
}

ClassicNumbers::~ClassicNumbers()
{
    if (!classic_)
        return;
    // The thread must leave the locale before it is freed.
    uselocale(previous_);
    freelocale(classic_);
}

} // namespace brov::picture
