/*
 * Turns print template XML into a PrintTemplate and back. Read parses with pugixml, then a Reader
 * walks the page, the bands and their items, checking each number, flag, text, field reference and
 * image against TemplateLimits and the document kind. Any failed check throws a Refusal, and
 * LoadTemplateText turns it into the UserError carrying the file name. Writing goes through
 * TemplateToText and WriteItem, which leave out default values so that the reader's defaults
 * restore them.
 */
#include "core/printing/TemplateFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/printing/PrintExpression.h"
#include "core/printing/PrintKinds.h"
#include "core/printing/TemplateImage.h"

namespace tolvek {

namespace {

namespace fs = std::filesystem;
constexpr const char* kRoot = "printTemplate";
// Texts are read exactly as written: no line-end or blank conversion, so that a template
// saved and read again is the same.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single;

// A reason a template cannot be read; turned into the UserError at the top.
struct Refusal {
  std::string reason;
};
// Every helper refuses through this exception, so reading stops at the first problem and Read
// never returns a partly checked template.
[[noreturn]] void Refuse(std::string reason) { throw Refusal{std::move(reason)}; }

// An absent attribute gives `fallback`. from_chars must consume the whole value, so "12mm" or "
// 12" are refused, and isfinite refuses "inf" and "nan". A value outside [low, high] is refused as
// out of range.
double Number(const pugi::xml_node& node, const char* name, double fallback, double low, double high) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return fallback;
  const std::string_view text = attribute.value();
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    Refuse("<" + std::string(node.name()) + "> " + name + " \"" + std::string(text) + "\" is not a number");
  }
  if (value < low || value > high) {
    Refuse("<" + std::string(node.name()) + "> " + name + " " + std::string(text) + " is out of range");
  }
  return value;
}

// An absent attribute reads as empty and so as false. Any spelling other than the four accepted
// ones is refused rather than guessed.
bool Flag(const pugi::xml_node& node, const char* name) {
  const std::string_view text = node.attribute(name).value();
  if (text.empty() || text == "0" || text == "false") return false;
  if (text == "1" || text == "true") return true;
  Refuse("<" + std::string(node.name()) + "> " + name + " \"" + std::string(text) + "\" is not 0 or 1");
}

// With a null `name`, the element's own text is read; otherwise the attribute is read, and an
// absent attribute gives an empty string.
std::string Text(const pugi::xml_node& node, const char* name) {
  std::string text = name == nullptr ? node.text().get() : node.attribute(name).value();
  if (text.size() > TemplateLimits::kMaxTextBytes) Refuse("a text is too long");
  return text;
}

struct ItemKindEntry {
  const char* tag;
  PrintItemKind kind;
};
constexpr ItemKindEntry kItemKinds[] = {
    {"text", PrintItemKind::Text},   {"field", PrintItemKind::Field}, {"calculated", PrintItemKind::Calculated},
    {"line", PrintItemKind::Line},   {"rectangle", PrintItemKind::Rectangle}, {"image", PrintItemKind::Image}};

// Keeps the document kind, which is null when the template has none and then skips every field
// check. It also keeps the count of items read over the whole template.
class Reader {
 public:
  explicit Reader(const PrintKindInfo* kind) : kind_(kind) {}

  // A missing <page> gives missing attributes, so every value keeps its default. The margins come
  // after width and height because their ranges depend on them: on a 210 mm page a side margin may
  // be at most 100 mm, leaving at least 10 mm between the two.
  void ReadPage(const pugi::xml_node& root, PrintTemplate& t) {
    const pugi::xml_node page = root.child("page");
    const double max = TemplateLimits::kMaxPageSize;
    t.page_width = Number(page, "width", t.page_width, 20, max);
    t.page_height = Number(page, "height", t.page_height, 20, max);
    t.margin_left = Number(page, "marginLeft", t.margin_left, 0, t.page_width / 2 - 5);
    t.margin_right = Number(page, "marginRight", t.margin_right, 0, t.page_width / 2 - 5);
    t.margin_top = Number(page, "marginTop", t.margin_top, 0, t.page_height / 2 - 5);
    t.margin_bottom = Number(page, "marginBottom", t.margin_bottom, 0, t.page_height / 2 - 5);
  }

  // The visible flag marks a band as already read, so a second <band> of the same kind is refused.
  // The height cap uses ContentHeight, so ReadPage must run first. Text and comment nodes between
  // the items are skipped.
  void ReadBand(const pugi::xml_node& node, PrintTemplate& t) {
    const std::string kind_name = node.attribute("kind").value();
    PrintBand* band = nullptr;
    for (auto& b : t.bands) {
      if (kind_name == BandKindName(b.kind)) band = &b;
    }
    if (band == nullptr) Refuse("unknown band \"" + kind_name + "\"");
    if (band->visible) Refuse("the band \"" + kind_name + "\" appears twice");
    band->visible = true;
    band->height = Number(node, "height", 10, 0, t.ContentHeight());
    // Whether this dataset is usable is left to CheckDetail, which runs once all bands are read.
    if (band->kind == PrintBandKind::Detail) t.detail_dataset = Text(node, "dataset");
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      band->items.push_back(ReadItem(child, t));
    }
  }

  // Positions and sizes are bounded by the page, not by the band. Refusing child elements keeps an
  // item's content a single string.
  PrintItem ReadItem(const pugi::xml_node& node, const PrintTemplate& t) {
    if (++items_ > TemplateLimits::kMaxItems) Refuse("too many items");
    PrintItem item;
    const auto* entry = std::find_if(std::begin(kItemKinds), std::end(kItemKinds),
                                     [&](const ItemKindEntry& e) { return std::string_view(node.name()) == e.tag; });
    if (entry == std::end(kItemKinds)) Refuse("unknown item <" + std::string(node.name()) + ">");
    item.kind = entry->kind;
    item.x = Number(node, "x", 0, 0, t.page_width);
    item.y = Number(node, "y", 0, 0, t.page_height);
    item.width = Number(node, "width", 0, 0, t.page_width);
    item.height = Number(node, "height", 0, 0, t.page_height);
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() == pugi::node_element) Refuse("<" + std::string(node.name()) + "> holds elements");
    }
    item.text = Text(node, nullptr);
    item.mask = Text(node, "mask");
    ReadLook(node, item);
    CheckContent(item);
    return item;
  }

  // These attributes are read for every kind. Border is any mix of the letters l, t, r and b, and
  // an empty value means no border.
  void ReadLook(const pugi::xml_node& node, PrintItem& item) {
    if (node.attribute("font")) item.font.family = Text(node, "font");
    item.font.size = Number(node, "size", item.font.size, 1, TemplateLimits::kMaxFontSize);
    item.font.bold = Flag(node, "bold");
    item.font.italic = Flag(node, "italic");
    item.font.underline = Flag(node, "underline");
    item.wrap = Flag(node, "wrap");
    const std::string align = node.attribute("align").value();
    if (align == "center") item.align = PrintAlign::Center;
    else if (align == "right") item.align = PrintAlign::Right;
    else if (!align.empty() && align != "left") Refuse("unknown alignment \"" + align + "\"");
    const std::string border = node.attribute("border").value();
    if (border.find_first_not_of("ltrb") != std::string::npos) Refuse("unknown border \"" + border + "\"");
    item.border.left = border.find('l') != std::string::npos;
    item.border.top = border.find('t') != std::string::npos;
    item.border.right = border.find('r') != std::string::npos;
    item.border.bottom = border.find('b') != std::string::npos;
    item.border.width = Number(node, "borderWidth", item.border.width, 0, 10);
    item.line_width = Number(node, "lineWidth", item.line_width, 0, 10);
  }

  // A field splits at its first dot, so "invoice.total" checks dataset "invoice" and field
  // "total". Expressions are parsed only to check the fields they reference. An image's base64
  // text is replaced by its decoded bytes.
  void CheckContent(PrintItem& item) {
    if (item.kind == PrintItemKind::Field) {
      const size_t dot = item.text.find('.');
      if (dot == std::string::npos) Refuse("the field \"" + item.text + "\" is not dataset.field");
      CheckField(item.text.substr(0, dot), item.text.substr(dot + 1));
    } else if (item.kind == PrintItemKind::Calculated) {
      try {
        for (const auto& ref : PrintExpression::Parse(item.text).References()) CheckField(ref.dataset, ref.field);
      } catch (const std::invalid_argument& e) {
        Refuse("the expression \"" + item.text + "\": " + e.what());
      }
    } else if (item.kind == PrintItemKind::Image) {
      item.text = ReadImage(item.text);
    }
  }

  // An empty field checks only the dataset, as CheckDetail needs.
  void CheckField(const std::string& dataset, const std::string& field) const {
    if (kind_ == nullptr) return;
    const PrintDatasetInfo* info = kind_->Dataset(dataset);
    if (info == nullptr) Refuse("unknown dataset \"" + dataset + "\"");
    if (!field.empty() && info->Field(field) == nullptr) Refuse("unknown field \"" + dataset + "." + field + "\"");
  }

  // The text length is checked before decoding, against four thirds of the decoded limit plus 64.
  // The pixel size comes from the header alone, so the picture is never decoded here.
  static std::string ReadImage(const std::string& base64) {
    if (base64.size() > TemplateLimits::kMaxImageBytes / 3 * 4 + 64) Refuse("an image is too large");
    auto bytes = DecodeBase64(base64);
    if (!bytes) Refuse("an image is not base64");
    const auto size = ReadImageSize(*bytes);
    if (!size) Refuse("an image is neither PNG nor JPEG");
    if (size->width > 20000 || size->height > 20000 ||
        size->width * size->height > TemplateLimits::kMaxImagePixels) {
      Refuse("an image is too large");
    }
    return *bytes;
  }

  // The summed bands are the page header, the detail header, one detail row and the page footer.
  // With 250 mm of content, bands of 20, 10, 8 and 15 mm take 53 mm and pass. The document header
  // and footer are left out.
  void CheckDetail(const PrintTemplate& t) const {
    const PrintBand& detail = t.Band(PrintBandKind::Detail);
    if (!detail.visible) return;
    if (t.detail_dataset.empty()) Refuse("the detail band names no dataset");
    CheckField(t.detail_dataset, {});
    // When a kind is set, CheckField has already refused an unknown dataset, so this lookup is not
    // null.
    if (kind_ != nullptr && !kind_->Dataset(t.detail_dataset)->lines) {
      Refuse("the dataset \"" + t.detail_dataset + "\" has no lines to repeat");
    }
    double fixed = 0;
    for (auto k : {PrintBandKind::PageHeader, PrintBandKind::DetailHeader, PrintBandKind::Detail,
                   PrintBandKind::PageFooter}) {
      if (t.Band(k).visible) fixed += t.Band(k).height;
    }
    if (fixed > t.ContentHeight()) Refuse("the bands are higher than the page");
  }

 private:
  const PrintKindInfo* kind_;
  size_t items_ = 0;
};

// Checks run in order: file size, XML, root name, then version, where a missing version reads as 0
// and is refused. The kind is resolved before the Reader is made, since every field check uses it.
PrintTemplate Read(std::string_view text) {
  if (text.size() > TemplateLimits::kMaxFileBytes) Refuse("the file is too large");
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), kParseOptions);
  if (!parsed) {
    Refuse(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
  }
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != kRoot) Refuse("it is not a print template");
  const int version = root.attribute("version").as_int(0);
  if (version < 1) Refuse("it has no version");
  if (version > PrintTemplate::kFormatVersion) Refuse("it was made by a newer version of the program");
  PrintTemplate t;
  t.kind = Text(root, "kind");
  t.title = Text(root, "title");
  const PrintKindInfo* kind = t.kind.empty() ? nullptr : FindPrintKind(t.kind);
  if (!t.kind.empty() && kind == nullptr) Refuse("unknown document kind \"" + t.kind + "\"");
  Reader reader(kind);
  // The page is read before the loop, wherever it stands among the children, because band heights
  // are checked against it.
  reader.ReadPage(root, t);
  bool page = false;
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == "band") {
      reader.ReadBand(child, t);
    } else if (name == "page") {
      if (page) Refuse("the page appears twice");
      page = true;
    } else {
      Refuse("unknown element <" + std::string(name) + ">");
    }
  }
  reader.CheckDetail(t);
  return t;
}

// to_chars with no format writes the shortest text that reads back to the same double: 12.5 gives
// "12.5" and 10 gives "10".
std::string Num(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Lines and rectangles get lineWidth, and text kinds get their font settings. False flags, left
// alignment, an empty mask, no border and the default border width are omitted, and the reader
// restores each of them from its defaults.
void WriteItem(pugi::xml_node band, const PrintItem& item) {
  pugi::xml_node node = band.append_child(ItemKindName(item.kind));
  node.append_attribute("x") = Num(item.x).c_str();
  node.append_attribute("y") = Num(item.y).c_str();
  node.append_attribute("width") = Num(item.width).c_str();
  node.append_attribute("height") = Num(item.height).c_str();
  const bool shape = item.kind == PrintItemKind::Line || item.kind == PrintItemKind::Rectangle ||
                     item.kind == PrintItemKind::Image;
  if (shape) {
    if (item.kind != PrintItemKind::Image) node.append_attribute("lineWidth") = Num(item.line_width).c_str();
  } else {
    node.append_attribute("font") = item.font.family.c_str();
    node.append_attribute("size") = Num(item.font.size).c_str();
    if (item.font.bold) node.append_attribute("bold") = "1";
    if (item.font.italic) node.append_attribute("italic") = "1";
    if (item.font.underline) node.append_attribute("underline") = "1";
    if (item.align != PrintAlign::Left) node.append_attribute("align") = AlignName(item.align);
    if (item.wrap) node.append_attribute("wrap") = "1";
    if (!item.mask.empty()) node.append_attribute("mask") = item.mask.c_str();
  }
  if (item.border.Any()) {
    std::string sides;
    if (item.border.left) sides += 'l';
    if (item.border.top) sides += 't';
    if (item.border.right) sides += 'r';
    if (item.border.bottom) sides += 'b';
    node.append_attribute("border") = sides.c_str();
  }
  if (item.border.width != PrintBorder{}.width) node.append_attribute("borderWidth") = Num(item.border.width).c_str();
  // Images are held as raw bytes and written back as base64, the reverse of ReadImage.
  const std::string content = item.kind == PrintItemKind::Image ? EncodeBase64(item.text) : item.text;
  if (!content.empty()) node.text().set(content.c_str());
}

}  // namespace

std::string TemplateFolder(const std::string& app_folder) { return (fs::path(app_folder) / "reports").string(); }

// Any filesystem error quietly ends the listing with what was found so far, so a missing folder
// gives an empty list.
std::vector<std::string> ListTemplateFiles(const std::string& folder, std::string_view prefix) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string name = it->path().filename().string();
    if (StartsWith(ToLower(name), ToLower(prefix)) && EndsWith(ToLower(name), ".qr2")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A Refusal becomes a UserError only here; other exceptions pass through unchanged.
PrintTemplate LoadTemplateText(std::string_view text, std::string_view name) {
  try {
    return Read(text);
  } catch (const Refusal& refusal) {
    throw UserError("template file " + std::string(name) + " cannot be read: " + refusal.reason);
  }
}

// The size is checked before reading, so an oversized file is never loaded. A size that cannot be
// read is reported as too large.
PrintTemplate LoadTemplateFile(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  std::error_code error;
  if (!fs::is_regular_file(path, error)) throw UserError("template file " + name + " cannot be read: no such file");
  const auto size = fs::file_size(path, error);
  if (error || size > TemplateLimits::kMaxFileBytes) {
    throw UserError("template file " + name + " cannot be read: the file is too large");
  }
  std::string text;
  try {
    text = ReadFileText(path);
  } catch (const std::exception& e) {
    throw UserError("template file " + name + " cannot be read: " + e.what());
  }
  return LoadTemplateText(text, name);
}

// Hidden bands are left out. The reader marks a band visible only when its element is present, so
// visibility survives the round trip.
std::string TemplateToText(const PrintTemplate& t) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(kRoot);
  root.append_attribute("version") = PrintTemplate::kFormatVersion;
  if (!t.kind.empty()) root.append_attribute("kind") = t.kind.c_str();
  if (!t.title.empty()) root.append_attribute("title") = t.title.c_str();
  pugi::xml_node page = root.append_child("page");
  page.append_attribute("width") = Num(t.page_width).c_str();
  page.append_attribute("height") = Num(t.page_height).c_str();
  page.append_attribute("marginLeft") = Num(t.margin_left).c_str();
  page.append_attribute("marginTop") = Num(t.margin_top).c_str();
  page.append_attribute("marginRight") = Num(t.margin_right).c_str();
  page.append_attribute("marginBottom") = Num(t.margin_bottom).c_str();
  for (const PrintBand& band : t.bands) {
    if (!band.visible) continue;
    pugi::xml_node node = root.append_child("band");
    node.append_attribute("kind") = BandKindName(band.kind);
    node.append_attribute("height") = Num(band.height).c_str();
    if (band.kind == PrintBandKind::Detail) node.append_attribute("dataset") = t.detail_dataset.c_str();
    for (const PrintItem& item : band.items) WriteItem(node, item);
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

// The temporary file sits in the target's folder, so the rename replaces the old file. When the
// rename fails, the temporary is removed and the old file is left unchanged.
void SaveTemplateFile(const PrintTemplate& tmpl, const std::string& path) {
  const std::string temporary = path + ".saving";
  WriteFileText(temporary, TemplateToText(tmpl));
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    throw std::runtime_error("cannot save " + path);
  }
}

}  // namespace tolvek
