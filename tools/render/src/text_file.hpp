#pragma once
// Reads a whole file.
#include <stdexcept>
#include <string>

namespace tovek::render {

// Throws std::runtime_error naming the path and the system's reason when the file cannot be
// opened or read: a folder, for one, may open but never reads.
std::string read_text_file(const std::string& path);

}  // namespace tovek::render
