#pragma once
// Anything that shows a text on screen (labels, input fields) tells what it shows.

#include <string>

namespace eng {

class TextSource {
public:
    virtual ~TextSource() = default;
    virtual std::string displayedText() const = 0;
};

}  // namespace eng
