// The template registry: form names from file names, rows following the files of the
// templates folder, the title a ticked row needs, and the file behind a title.
#include <filesystem>
#include <fstream>

#include "PrintFlowFixture.h"
#include "core/base/Errors.h"
#include "core/printing/TemplateSetup.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

class TemplateSetupTest : public test::PrintFlowTest {
 protected:
  // The bill forms shipped with the program are set aside: the folder holds only each test's.
  TemplateSetupTest() : PrintFlowTest("printsetup") {
    for (const auto& entry : fs::directory_iterator(Templates()))
      if (entry.path().filename().string().rfind("apbuy_", 0) == 0) fs::remove(entry.path());
  }
  void Touch(const std::string& name) { std::ofstream(Templates() + "/" + name) << "x"; }
  std::string Refused(TemplateSetup& setup) {
    try {
      setup.SavePending();
    } catch (const UserError& e) {
      return e.what();
    }
    return "saved";
  }
};

TEST(TemplateFormNameTest, DropsTheIdAndExtensionAndReadsUnderscoresAsBlanks) {
  struct Case {
    const char* id;
    const char* file;
    const char* name;
  } cases[] = {
      {"apbuy_", "apbuy_BILL_A4.qr2", "BILL A4"},
      {"cn_", "cn_CREDIT_NOTE.qr2", "CREDIT NOTE"},
      {"TRFUND_", "trfund_fund_transfer.QR2", "FUND TRANSFER"},
      {"cashin_", "cashin_.qr2", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TemplateFormName(c.id, c.file), c.name) << c.file;
}

TEST_F(TemplateSetupTest, NewFileIsShownUntickedAndNeedsATitleWhenTicked) {
  Touch("apbuy_BILL_A4.qr2");
  Touch("apdn_DEBIT.qr2");  // another kind's file stays out
  TemplateSetup setup(db(), Templates(), "apbuy_");
  setup.Open();
  ASSERT_EQ(setup.Rows().size(), 1u);
  const SetupFormRow& row = setup.Rows()[0];
  EXPECT_EQ(row.formname, "BILL A4");
  EXPECT_EQ(row.filename, "APBUY_BILL_A4.QR2");
  EXPECT_EQ(row.formtitle, "");
  EXPECT_FALSE(row.isselect);

  setup.SetSelected(0, true);
  EXPECT_EQ(Refused(setup), setupform_message::kNoTitle);
  EXPECT_TRUE(setup.HasPending());
  EXPECT_TRUE(TemplateTitles(db(), "apbuy_").empty());

  setup.SetTitle(0, "  Bill A4 ");
  EXPECT_EQ(Refused(setup), "saved");
  EXPECT_EQ(TemplateTitles(db(), "apbuy_"), std::vector<std::string>{"Bill A4"});
  // The file is found under its own name although the row keeps it in upper case.
  EXPECT_EQ(TemplatePathForTitle(db(), Templates(), "apbuy_", "Bill A4"),
            (fs::path(Templates()) / "apbuy_BILL_A4.qr2").string());
}

TEST_F(TemplateSetupTest, DeletedFileLosesItsRowAndKeptRowsKeepTheirTitles) {
  Touch("apbuy_BILL_A4.qr2");
  Touch("apbuy_BILL_A5.qr2");
  {
    TemplateSetup setup(db(), Templates(), "apbuy_");
    setup.Open();
    ASSERT_EQ(setup.Rows().size(), 2u);
    setup.SetSelected(1, true);
    setup.SetTitle(1, "Small");
    setup.SavePending();
  }
  fs::remove(Templates() + "/apbuy_BILL_A4.qr2");
  TemplateSetup again(db(), Templates(), "apbuy_");
  again.Open();
  ASSERT_EQ(again.Rows().size(), 1u);
  EXPECT_EQ(again.Rows()[0].formname, "BILL A5");
  EXPECT_EQ(again.Rows()[0].formtitle, "Small");
  EXPECT_TRUE(again.Rows()[0].isselect);
  EXPECT_EQ(db().Query("select count(*) from setupform where id='apbuy_'").First().Int(size_t{0}), 1);
}

TEST_F(TemplateSetupTest, EditingAnotherRowSavesThePendingOneFirst) {
  Touch("apbuy_A.qr2");
  Touch("apbuy_B.qr2");
  TemplateSetup setup(db(), Templates(), "apbuy_");
  setup.Open();
  setup.SetSelected(0, true);
  // Moving on from a ticked row without a title is refused and stays on it.
  EXPECT_THROW(setup.SetTitle(1, "B"), UserError);
  setup.SetTitle(0, "A");
  setup.SetTitle(1, "never ticked");
  setup.SavePending();
  EXPECT_EQ(TemplateTitles(db(), "apbuy_"), std::vector<std::string>{"A"});
}

TEST_F(TemplateSetupTest, TitleWhoseFileIsGoneIsNotFound) {
  Offer("TRFUND_", "TRFUND_GONE.QR2", "Gone");
  EXPECT_THROW(
      {
        try {
          TemplatePathForTitle(db(), Templates(), "TRFUND_", "Gone");
        } catch (const UserError& e) {
          EXPECT_STREQ(e.what(), setupform_message::kFileNotFound);
          throw;
        }
      },
      UserError);
  EXPECT_THROW(TemplatePathForTitle(db(), Templates(), "TRFUND_", "no such title"), UserError);
}

}  // namespace
}  // namespace tolvek
