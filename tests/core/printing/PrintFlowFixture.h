#pragma once
// A cash company (tests/core/cash) with its shipped templates folder, a scripted security-code
// dialog and an output that keeps the laid-out documents instead of printing them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/cash/CashScreensFixture.h"
#include "core/database/Properties.h"
#include "core/printing/PrintFlow.h"
#include "core/printing/TemplateFile.h"

namespace tolvek::test {

class KeptOutput : public DocumentOutput {
 public:
  void PrintDocument(const PlacedDocument& doc) override { documents.push_back(doc); }
  // Every text placed on every page of document `index`, joined by newlines.
  std::string Text(size_t index = 0) const {
    std::string out;
    for (const PlacedPage& page : documents.at(index).pages) {
      for (const PlacedItem& item : page.items) out += item.text + "\n";
    }
    return out;
  }
  std::vector<PlacedDocument> documents;
};

class TypedCode : public SecurityCodeDialog {
 public:
  std::optional<std::string> AskSecurityCode() override {
    ++shown;
    return code;
  }
  std::optional<std::string> code;
  int shown = 0;
};

class PrintFlowTest : public CashTest {
 protected:
  explicit PrintFlowTest(const char* name) : CashTest(name) {}

  std::string Templates() { return TemplateFolder(State().app_folder); }
  // A row of the registry offered under `title`.
  void Offer(const std::string& id, const std::string& file, const std::string& title) {
    db().Execute("replace into setupform(id,formname,footnote,formtitle,isselect,filename) values (?,?,'',?,1,?)",
                 {id, file, title, file});
  }
  void SetProperty(unsigned id, const std::string& value) { SetPropertyValue(db(), id, value); }
  Result Voucher(int64_t becreff) { return db().Query("select isprint, printed from kasbank where becreff=?", {becreff}); }

  UserRightCheck AnyoneMayReprint() {
    return [](const std::string&, const std::string&, const std::string&) { return true; };
  }
  KeptOutput output_;
  TypedCode code_;
};

}  // namespace tolvek::test
