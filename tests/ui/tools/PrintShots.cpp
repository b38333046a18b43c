// The template designer with a shipped template open and a field selected, the preview of
// that template, and the first page of every shipped template laid over sample data.
#include <QFileInfo>
#include <QImage>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/printing/PrintKinds.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateRenderer.h"
#include "ui/base/QtText.h"
#include "ui/printing/DesignerCanvas.h"
#include "ui/printing/PrintOutput.h"
#include "ui/printing/PrintPreview.h"
#include "ui/printing/TemplateDesignerWindow.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

void ShootDesigner(Program& p, Shooter& shots, const std::string& path) {
  TfTemplateDesigner* designer = OpenTemplateDesigner(path, "", p.prompter, p.window.get());
  if (designer == nullptr) return shots.Fail("the designer did not open " + path);
  designer->resize(1500, 950);
  // The first field of the detail band selected, as a user picking it would.
  auto& model = designer->Model();
  if (!model.Template().Band(PrintBandKind::Detail).items.empty()) {
    model.Select({PrintBandKind::Detail, 0});
    designer->Canvas()->SetCurrentBand(PrintBandKind::Detail);
  }
  designer->Canvas()->SetZoom(1.0);
  emit designer->Canvas()->SelectionChanged();
  shots.Save(designer, "print_designer");
  try {
    TfPrintPreview preview(model.Preview(), p.prompter, designer);
    preview.resize(1000, 1100);
    preview.show();
    shots.Save(&preview, "print_designer_preview");
  } catch (const UserError& e) {
    shots.Fail(e.what());
  }
  p.prompter.Answers({Answer::No});
  designer->close();
  Settle();
}

}  // namespace

void ShootPrintScreens(Program& p, Shooter& shots, const std::string& app_folder) {
  const std::string folder = TemplateFolder(app_folder);
  const std::vector<std::string> files = ListTemplateFiles(folder);
  if (files.empty()) return shots.Fail("no print templates in " + folder);
  std::string designer_file;
  for (const std::string& file : files) {
    const std::string path = folder + "/" + file;
    const PrintKindInfo* kind = PrintKindOfFile(file);
    if (kind == nullptr) continue;  // a file of no document kind is not printed
    try {
      const PrintTemplate t = LoadTemplateFile(path);
      const PlacedDocument doc = RenderTemplate(t, SamplePrintData(*kind, 5), file);
      const QString name = QStringLiteral("print_page_") + QFileInfo(ToQString(file)).baseName();
      shots.SaveImage(RenderPageImage(doc, 0, 110), name);
      if (designer_file.empty() || StartsWith(file, "cashin_")) designer_file = path;
    } catch (const UserError& e) {
      shots.Fail(e.what());
    }
  }
  if (!designer_file.empty()) ShootDesigner(p, shots, designer_file);
}

}  // namespace tolvek::screens
