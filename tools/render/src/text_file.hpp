#pragma once
// Reads a whole file.
#include <stdexcept>
#include <string>
#include <string_view>

namespace tovek::render {

// Throws std::runtime_error naming the path and the system's reason when the file cannot be
// opened or read: a folder, for one, may open but never reads.
std::string read_text_file(const std::string& path);

// `text` as a message may quote it: every byte outside printable ASCII (a control character, a
// byte order mark, a binary file's bytes) is written as \xHH, so that nothing in it is invisible.
std::string visible(std::string_view text);

}  // namespace tovek::render
