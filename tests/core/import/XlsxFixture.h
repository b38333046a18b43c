#pragma once
// Builds small ".xlsx" files from their XML parts (so a test can write exactly the part it
// means, damaged ones included) with the zip writer of minizip.
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace tolvek::test {

using XlsxParts = std::vector<std::pair<std::string, std::string>>;

inline bool WriteZip(const std::string& path, const XlsxParts& parts) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  for (const auto& [name, bytes] : parts) {
    zip_fileinfo info{};
    zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
    zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZip(zip);
  }
  return zipClose(zip, nullptr) == ZIP_OK;
}

// A workbook of one sheet whose <sheetData> is `sheet_data`, with shared strings `sst` (the
// <si> elements) and a style 1 that shows dates.
inline XlsxParts XlsxWorkbook(const std::string& sheet_data, const std::string& sst = "") {
  return {
      {"xl/workbook.xml",
       R"(<?xml version="1.0"?><workbook xmlns:r="r"><sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<?xml version="1.0"?><Relationships><Relationship Id="rId1" Target="worksheets/data.xml"/></Relationships>)"},
      {"xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst>" + sst + "</sst>"},
      {"xl/styles.xml",
       R"(<?xml version="1.0"?><styleSheet><numFmts><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="4"/></cellXfs></styleSheet>)"},
      {"xl/worksheets/data.xml",
       "<?xml version=\"1.0\"?><worksheet><sheetData>" + sheet_data + "</sheetData></worksheet>"},
  };
}

}  // namespace tolvek::test
