#pragma once
// Reads one member of a zip file (an .xlsx) back with minizip, for tests of spreadsheet output.
#include <unzip.h>

#include <string>

namespace tolvek::test {

// The member's bytes; empty when the file or the member cannot be read.
inline std::string ReadZipMember(const std::string& zip_path, const std::string& member) {
  unzFile zip = unzOpen(zip_path.c_str());
  if (zip == nullptr) return {};
  std::string data;
  if (unzLocateFile(zip, member.c_str(), 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
    char buffer[4096];
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) data.append(buffer, static_cast<size_t>(read));
    unzCloseCurrentFile(zip);
  }
  unzClose(zip);
  return data;
}

}  // namespace tolvek::test
