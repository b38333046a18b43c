// The form customization store against a real company database: caption overrides by form
// and control, the main-window rule, column widths per user, and formats by tag.
#include <gtest/gtest.h>

#include "core/forms/FormCustomization.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// The store reads the shared main-window state, the formats and the service-login callback on each
// call, so tests change those after construction to steer it.
class FormCustomizationTest : public ::testing::Test {
 protected:
  // formats_ and service_login_ are declared before store_, so they are initialized before store_
  // binds to them. The settings give 4 amount, 1 quantity and 2 discount decimals with both flags
  // on, as the tag test shows.
  FormCustomizationTest()
      : company_("formcust"),
        formats_(NumberFormats::Build({4, 1, 2, true, true}, "dd/mm/yyyy")),
        store_(company_.Db(), company_.Main().State(), formats_, [this] { return service_login_; }) {
    // Overrides load only once a user is set and the main window is marked ready.
    company_.Main().State().user_id = "ADMIN";
    company_.Main().State().main_window_ready = true;
  }
  // Writes a raw usertemplate row with lower-case names, as the store itself writes them, so
  // lookups must match regardless of case.
  void Override(const std::string& user, const std::string& form, const std::string& control, int kind,
                const std::string& value) {
    company_.Db().Execute(
        "insert into usertemplate(userid,formname,compname,properties,propvalue,type) values (?,?,?,?,?,0)",
        {user, form, control, kind, value});
  }
  // Returns every stored width row, whatever the user or form, so tests can count duplicates and
  // rows of other users.
  Result Widths() {
    return company_.Db().Query("select userid,formname,compname,propvalue from usertemplate where properties=80");
  }

  test::CompanyDatabase company_;
  NumberFormats formats_;
  bool service_login_ = false;
  FormCustomization store_;
};

// Only caption rows of the global user for the same form count. Form and control names match
// regardless of case, and the row whose control is the form itself fills form_caption instead of a
// control caption.
TEST_F(FormCustomizationTest, GlobalCaptionsApplyToTheirFormOnly) {
  Override(kTemplateGlobalUser, "tfacc", "btnsave", kTemplateCaption, "Simpan");
  Override(kTemplateGlobalUser, "tfacc", "tfacc", kTemplateCaption, "Daftar Perkiraan");
  Override(kTemplateGlobalUser, "tfacc", "btncancel", kTemplateColumnWidth, "90");  // not a caption
  Override("ADMIN", "tfacc", "btnnew", kTemplateCaption, "Baru");                   // not global
  Override(kTemplateGlobalUser, "tfjurnal", "btnsave", kTemplateCaption, "Other");

  const FormOverrides overrides = store_.LoadOverrides("TfAcc");
  EXPECT_TRUE(overrides.loaded);
  EXPECT_EQ(overrides.Caption("btnSave"), "Simpan");
  EXPECT_EQ(overrides.Caption("BTNSAVE"), "Simpan");
  EXPECT_EQ(overrides.form_caption, "Daftar Perkiraan");
  EXPECT_EQ(overrides.Caption("btnCancel"), std::nullopt);
  EXPECT_EQ(overrides.Caption("btnNew"), std::nullopt);
  EXPECT_EQ(store_.LoadOverrides("TfJurnal").Caption("btnSave"), "Other");
  EXPECT_EQ(store_.LoadOverrides("TfJurnal").form_caption, std::nullopt);
}

// The suffix is appended to the lower-cased form name, so "TfKasMsk_In" with "2" finds rows of
// "tfkasmsk_in2", while the bare name finds none.
TEST_F(FormCustomizationTest, SuffixSelectsTheFormVariant) {
  Override(kTemplateGlobalUser, "tfkasmsk_in2", "btnsave", kTemplateCaption, "Variant");
  EXPECT_EQ(store_.LoadOverrides("TfKasMsk_In").Caption("btnSave"), std::nullopt);
  EXPECT_EQ(store_.LoadOverrides("TfKasMsk_In", "2").Caption("btnSave"), "Variant");
}

// Before the main window is ready nothing is read: loaded stays false and every caption comes back
// empty.
TEST_F(FormCustomizationTest, NothingIsOverriddenBeforeTheMainWindowIsShown) {
  Override(kTemplateGlobalUser, "tfacc", "btnsave", kTemplateCaption, "Simpan");
  company_.Main().State().main_window_ready = false;
  const FormOverrides overrides = store_.LoadOverrides("TfAcc");
  EXPECT_FALSE(overrides.loaded);
  EXPECT_EQ(overrides.Caption("btnSave"), std::nullopt);
}

// A second save for the same user, form and column replaces the value instead of adding a row.
// Names are stored lower-cased and the width is stored as text.
TEST_F(FormCustomizationTest, SavingAWidthTwiceKeepsOneRowWithTheLaterWidth) {
  store_.SaveColumnWidth("TfCustomer", "colName", 120);
  store_.SaveColumnWidth("TfCustomer", "colName", 180);
  const Result rows = Widths();
  ASSERT_EQ(rows.RowCount(), 1u);
  EXPECT_EQ(rows.First().Text("userid"), "ADMIN");
  EXPECT_EQ(rows.First().Text("formname"), "tfcustomer");
  EXPECT_EQ(rows.First().Text("compname"), "colname");
  EXPECT_EQ(rows.First().Text("propvalue"), "180");
  EXPECT_EQ(store_.ColumnWidths("TfCustomer"), (std::map<std::string, int>{{"colname", 180}}));
}

// Widths are kept per user id: CLERK starts with none, and each user's own value comes back after
// switching.
TEST_F(FormCustomizationTest, WidthsBelongToTheirUser) {
  store_.SaveColumnWidth("TfCustomer", "colName", 120);
  company_.Main().State().user_id = "CLERK";
  EXPECT_TRUE(store_.ColumnWidths("TfCustomer").empty());
  store_.SaveColumnWidth("TfCustomer", "colName", 70);
  EXPECT_EQ(store_.ColumnWidths("TfCustomer").at("colname"), 70);
  company_.Main().State().user_id = "ADMIN";
  EXPECT_EQ(store_.ColumnWidths("TfCustomer").at("colname"), 120);
  EXPECT_EQ(Widths().RowCount(), 2u);
}

// Neither a service login nor an empty user id writes a row.
TEST_F(FormCustomizationTest, ServiceLoginAndLoggedOutStoreNothing) {
  service_login_ = true;
  store_.SaveColumnWidth("TfCustomer", "colName", 120);
  service_login_ = false;
  company_.Main().State().user_id.clear();
  store_.SaveColumnWidth("TfCustomer", "colName", 120);
  EXPECT_EQ(Widths().RowCount(), 0u);
}

// The row holding "wide" cannot be read as a number, so it is left out of the map instead of
// making the whole read fail.
TEST_F(FormCustomizationTest, UnreadableStoredWidthsAreSkipped) {
  Override("ADMIN", "tfcustomer", "colbad", kTemplateColumnWidth, "wide");
  company_.Db().Execute("update usertemplate set type=1");
  store_.SaveColumnWidth("TfCustomer", "colGood", 64);
  EXPECT_EQ(store_.ColumnWidths("TfCustomer"), (std::map<std::string, int>{{"colgood", 64}}));
}

TEST_F(FormCustomizationTest, TagsChooseTheNumberFormat) {
  // The quantity format has fewer decimals than the amount format and still wins for tag 97.
  EXPECT_EQ(store_.FormatForTag(kTagQuantity).picture, "#,##0.0;(#,##0.0)");
  EXPECT_EQ(store_.FormatForTag(kTagQuantity).decimals, 1);
  EXPECT_EQ(store_.FormatForTag(kTagDiscount).decimals, 2);
  // Tags with no format of their own, such as 0 or 5, fall back to the amount format of 4
  // decimals.
  EXPECT_EQ(store_.FormatForTag(0).picture, "#,##0.0000;(#,##0.0000)");
  EXPECT_EQ(store_.FormatForTag(5).decimals, 4);
  // LeaveAlone is static and depends only on the tag.
  EXPECT_TRUE(FormCustomization::LeaveAlone(kTagLeaveAlone));
  EXPECT_FALSE(FormCustomization::LeaveAlone(0));
}

}  // namespace
}  // namespace tolvek
