// Template files: what is written is read back the same, the templates folder is listed
// without regard to case, and broken or hostile files are refused with one clear message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PrintTestTemplates.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateImage.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

// The smallest header a PNG of the given size has: signature and IHDR.
std::string PngHeader(uint32_t width, uint32_t height) {
  // The signature and the IHDR chunk header come first. Width and height then follow as four bytes
  // each, most significant first: shifts of 24, 16, 8 and 0.
  std::string b("\x89PNG\r\n\x1a\n", 8);
  b += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
  }
  b += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
  return b;
}

// Adds the features the voucher template lacks: every font flag, centred and wrapped text, a
// partial border, an image and a rectangle with its own line width. Fractional page and margin
// values check that numbers are written without rounding.
PrintTemplate EveryKindOfItem() {
  PrintTemplate t = test::VoucherTemplate();
  // The leading and trailing spaces and the XML special characters must be written and read back
  // unchanged.
  PrintItem text = test::MakeItem(PrintItemKind::Text, "  Received with thanks <&> \"ok\"  ", 1.5, 2.25, 80, 12);
  text.font = PrintFont{"Serif", 11.5, true, true, true};
  text.align = PrintAlign::Center;
  text.wrap = true;
  text.border = PrintBorder{true, false, true, true, 0.5};
  // The image item's text holds the raw image bytes. The hostile cases below show the file
  // carrying them as base64.
  PrintItem image = test::MakeItem(PrintItemKind::Image, PngHeader(64, 32), 100, 0, 30, 15);
  PrintItem rect = test::MakeItem(PrintItemKind::Rectangle, "", 0, 0, 180, 15);
  rect.line_width = 0.8;
  auto& items = t.Band(PrintBandKind::DocumentFooter).items;
  items.push_back(text);
  items.push_back(image);
  items.push_back(rect);
  // The voucher's bands total 99 mm, which this shorter page still holds inside 15 mm margins.
  t.page_height = 148.5;
  t.margin_left = 7.25;
  return t;
}

TEST(TemplateFileTest, WrittenTemplateReadsBackTheSame) {
  const PrintTemplate t = EveryKindOfItem();
  const std::string text = TemplateToText(t);
  EXPECT_EQ(LoadTemplateText(text, "x.qr2"), t);
  // And through a file, replacing an older one.
  const fs::path dir = fs::temp_directory_path() / ("tolvek-tpl-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "cashin_RECEIPT.qr2").string();
  // An older file at the path must be replaced. The check on path + ".saving" expects no side file
  // to be left after the save.
  WriteFileText(path, "old");
  SaveTemplateFile(t, path);
  EXPECT_EQ(LoadTemplateFile(path), t);
  EXPECT_FALSE(fs::exists(path + ".saving"));
  fs::remove_all(dir);
}

TEST(TemplateFileTest, TemplatesFolderIsListedWithoutRegardToCase) {
  const fs::path dir = fs::temp_directory_path() / ("tolvek-list-" + std::to_string(::getpid()));
  // A folder whose name looks like a template must not be listed as one.
  fs::create_directories(dir / "reports" / "cn_folder.qr2");
  for (const char* name : {"cn_CREDIT_NOTE.qr2", "CN_small.QR2", "cn_notes.txt", "apbuy_BILL_A4.qr2", "xcn_.qr2"}) {
    WriteFileText((dir / "reports" / name).string(), "x");
  }
  // The files sit in a reports folder under dir, and TemplateFolder maps dir to that folder.
  const std::string folder = TemplateFolder(dir.string());
  // The prefix matches without regard to case, but the order is by byte value, so "CN_" sorts
  // before "cn_". "xcn_.qr2" does not start with the prefix, and the .txt file is skipped.
  EXPECT_EQ(ListTemplateFiles(folder, "cn_"), (std::vector<std::string>{"CN_small.QR2", "cn_CREDIT_NOTE.qr2"}));
  EXPECT_EQ(ListTemplateFiles(folder, "APBUY_"), (std::vector<std::string>{"apbuy_BILL_A4.qr2"}));
  // With no prefix, all four .qr2 files are listed, but not the folder or the .txt file.
  EXPECT_EQ(ListTemplateFiles(folder).size(), 4u);
  // A missing folder lists nothing instead of throwing.
  EXPECT_TRUE(ListTemplateFiles((dir / "none").string(), "cn_").empty());
  fs::remove_all(dir);
}

// A root passed in replaces both attributes, so the kind can be left out or changed. The page
// element is always present, which is why adding a second page is the "page twice" case.
std::string Wrap(const std::string& bands, const std::string& root = "version=\"1\" kind=\"cashin_\"") {
  return "<printTemplate " + root + "><page width=\"210\" height=\"297\"/>" + bands + "</printTemplate>";
}

std::string Detail(const std::string& items, const std::string& dataset = "Print_Cash_Detail") {
  return "<band kind=\"detail\" height=\"6\" dataset=\"" + dataset + "\">" + items + "</band>";
}

// Nested(2) is "<a><a></a></a>": depth opening tags, then as many closing tags.
std::string Nested(size_t depth) {
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += "<a>";
  for (size_t i = 0; i < depth; ++i) s += "</a>";
  return s;
}

struct HostileCase {
  const char* what;
  std::string text;
  const char* reason;  // the message after "cannot be read: " starts with it
};

// `field` and `image` are opening tags only; each case appends the content and the closing tag.
// The 2100 line items are more than the loader accepts.
TEST(TemplateFileTest, BrokenAndHostileFilesAreRefusedWithAClearMessage) {
  const std::string field = "<field x=\"0\" y=\"0\" width=\"10\" height=\"5\">";
  const std::string image = "<image x=\"0\" y=\"0\" width=\"10\" height=\"5\">";
  std::string many;
  for (int i = 0; i < 2100; ++i) many += "<line x=\"0\" y=\"0\" width=\"1\" height=\"0\"/>";
  // Points to note in these cases. "cut short" stops 60 characters in, inside an open tag. "huge
  // page" has no kind, so the limits apply anyway. "deep expression" fails on its length before
  // parsing, while the short "nested expression" fails as an expression. A deep nesting at the top
  // fails at its first unknown element. The truncated PNG keeps only its first 20 bytes.
  const HostileCase cases[] = {
      {"empty", "", "No document element"},
      {"not XML", "{\"bands\": []}", "No document element"},
      {"cut short", Wrap(Detail("")).substr(0, 60), "Error parsing start element tag"},
      {"another root", "<report version=\"1\"/>", "it is not a print template"},
      {"no version", "<printTemplate/>", "it has no version"},
      {"newer version", Wrap("", "version=\"2\""), "it was made by a newer version"},
      {"unknown kind", Wrap("", "version=\"1\" kind=\"evil_\""), "unknown document kind \"evil_\""},
      {"unknown element", Wrap("<script/>"), "unknown element <script>"},
      {"unknown band", Wrap("<band kind=\"side\"/>"), "unknown band \"side\""},
      {"band twice", Wrap("<band kind=\"pageHeader\"/><band kind=\"pageHeader\"/>"), "the band \"pageHeader\" appears twice"},
      {"unknown item", Wrap(Detail("<iframe/>")), "unknown item <iframe>"},
      {"not a number", Wrap(Detail("<line x=\"1e\"/>")), "<line> x \"1e\" is not a number"},
      {"not finite", Wrap(Detail("<line x=\"nan\"/>")), "<line> x \"nan\" is not a number"},
      {"huge page", "<printTemplate version=\"1\"><page width=\"1e300\"/></printTemplate>",
       "<page> width 1e300 is out of range"},
      {"page twice", Wrap("<page/>"), "the page appears twice"},
      {"huge item", Wrap(Detail("<line width=\"99999999\"/>")), "<line> width 99999999 is out of range"},
      {"huge font", Wrap(Detail("<text size=\"100000\"/>")), "<text> size 100000 is out of range"},
      {"bad flag", Wrap(Detail("<text bold=\"yes\"/>")), "<text> bold \"yes\" is not 0 or 1"},
      {"bad alignment", Wrap(Detail("<text align=\"justify\"/>")), "unknown alignment \"justify\""},
      {"bad border", Wrap(Detail("<text border=\"ltrbx\"/>")), "unknown border \"ltrbx\""},
      {"unknown field", Wrap(Detail(field + "Print_Cash_Detail.Password</field>")),
       "unknown field \"Print_Cash_Detail.Password\""},
      {"unknown dataset", Wrap(Detail(field + "mysql.user</field>")), "unknown dataset \"mysql\""},
      {"field without dataset", Wrap(Detail(field + "Amount</field>")), "the field \"Amount\" is not dataset.field"},
      {"detail without dataset", Wrap(Detail("", "")), "the detail band names no dataset"},
      {"detail over a header", Wrap(Detail("", "PrintCashVoucher")), "the dataset \"PrintCashVoucher\" has no lines"},
      {"bad expression", Wrap(Detail("<calculated>SUM(</calculated>")), "the expression \"SUM(\""},
      {"unknown function", Wrap(Detail("<calculated>SYSTEM('ls')</calculated>")), "the expression \"SYSTEM('ls')\""},
      {"deep expression", Wrap(Detail("<calculated>" + std::string(5000, '(') + "1" + std::string(5000, ')') +
                                      "</calculated>")),
       "a text is too long"},
      {"nested expression", Wrap(Detail("<calculated>" + std::string(100, '(') + "1" + std::string(100, ')') +
                                        "</calculated>")),
       "the expression"},
      {"deep nesting", Wrap(Detail("<text>" + Nested(100000) + "</text>")), "<text> holds elements"},
      {"deep nesting at the top", Wrap(Nested(100000)), "unknown element <a>"},
      {"too many items", Wrap(Detail(many)), "too many items"},
      {"bands higher than the page",
       Wrap("<band kind=\"pageHeader\" height=\"200\"/>" + Detail("") + "<band kind=\"pageFooter\" height=\"100\"/>"),
       "the bands are higher than the page"},
      {"image not base64", Wrap(Detail(image + "%%%</image>")), "an image is not base64"},
      {"image not PNG", Wrap(Detail(image + EncodeBase64("GIF89a......") + "</image>")),
       "an image is neither PNG nor JPEG"},
      {"image truncated", Wrap(Detail(image + EncodeBase64(PngHeader(5, 5).substr(0, 20)) + "</image>")),
       "an image is neither PNG nor JPEG"},
      {"image of no pixels", Wrap(Detail(image + EncodeBase64(PngHeader(0, 5)) + "</image>")),
       "an image is neither PNG nor JPEG"},
      {"image bomb", Wrap(Detail(image + EncodeBase64(PngHeader(60000, 60000)) + "</image>")),
       "an image is too large"},
      {"JPEG without a frame", Wrap(Detail(image + EncodeBase64(std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10)) + "</image>")),
       "an image is neither PNG nor JPEG"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      LoadTemplateText(c.text, "cashin_X.qr2");
      ADD_FAILURE() << "read";
    } catch (const UserError& e) {
      const std::string prefix = "template file cashin_X.qr2 cannot be read: ";
      EXPECT_EQ(std::string(e.what()).substr(0, prefix.size()), prefix);
      // Each reason only has to match the start of the text after the fixed prefix, so details
      // that follow may vary.
      EXPECT_EQ(std::string(e.what()).substr(prefix.size(), std::string(c.reason).size()), c.reason) << e.what();
    }
  }
}

TEST(TemplateFileTest, FilesThatCannotBeOpenedOrAreTooLargeAreRefused) {
  const fs::path dir = fs::temp_directory_path() / ("tolvek-big-" + std::to_string(::getpid()));
  // A folder named like a template is reported the same way as a missing file.
  fs::create_directories(dir / "cn_DIR.qr2");
  {
    std::ofstream big(dir / "cn_BIG.qr2", std::ios::binary);
    // Seeking one past the limit and writing a byte gives a file of kMaxFileBytes + 2 bytes. Most
    // of it is never written.
    big.seekp(TemplateLimits::kMaxFileBytes + 1);
    big.put('x');
  }
  const std::pair<std::string, std::string> cases[] = {
      {"cn_NONE.qr2", "template file cn_NONE.qr2 cannot be read: no such file"},
      {"cn_DIR.qr2", "template file cn_DIR.qr2 cannot be read: no such file"},
      {"cn_BIG.qr2", "template file cn_BIG.qr2 cannot be read: the file is too large"},
  };
  for (const auto& [name, message] : cases) {
    try {
      LoadTemplateFile((dir / name).string());
      ADD_FAILURE() << name;
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  fs::remove_all(dir);
}

// With no kind on the root, any dataset and field names load, unlike the "unknown field" case,
// which the cashin_ kind refuses.
TEST(TemplateFileTest, TemplateOfNoKindReadsAnyFieldName) {
  const std::string text = "<printTemplate version=\"1\"><band kind=\"detail\" dataset=\"rows\">"
                           "<field>rows.anything</field></band></printTemplate>";
  const PrintTemplate t = LoadTemplateText(text, "t.qr2");
  EXPECT_EQ(t.detail_dataset, "rows");
  ASSERT_EQ(t.Band(PrintBandKind::Detail).items.size(), 1u);
  EXPECT_EQ(t.Band(PrintBandKind::Detail).items[0].text, "rows.anything");
}

}  // namespace
}  // namespace tolvek
