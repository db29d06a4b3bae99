#pragma once

#include <stdexcept>
#include <string>

// A document stream that could not be read or written.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
