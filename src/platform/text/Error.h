#pragma once
// The one exception type of the system. Its text is the message the user sees in
// the error box, word for word ("Unable to write to %s", "Invalid argument to
// date encode", ...). Every layer raises it; the event guard of the program
// catches it and shows the text.

#include <stdexcept>
#include <string>

namespace brov {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

} // namespace brov
