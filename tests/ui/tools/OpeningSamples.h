#pragma once
// Sample opening documents for the opening-balance screenshots of either side.
#include <QString>
#include <vector>

#include "ui/documents/PartyOpeningWindow.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

struct OpeningSample {
  const char *number, *tipe, *amount;
  int days_before;  // dated this many days before the period
};

// Opens the screen of `command`, gives `party` the samples (on 30-day terms, with `salesid`
// where the side has salesmen) and a down payment once, and shows the party. Answers the
// screen, nullptr (a failure noted) when the command docked none.
inline PartyOpeningWindow* OpenWithSamples(Program& p, Shooter& shots, const char* command, int screen_id,
                                           const char* party, const std::vector<OpeningSample>& samples,
                                           const char* salesid, const char* down_payment) {
  p.Run(command);
  Settle();
  auto* screen = qobject_cast<PartyOpeningWindow*>(p.window->Documents().DockedInstance(screen_id));
  if (screen == nullptr) {
    shots.Fail(std::string(command) + " docked no screen");
    return nullptr;
  }
  PartyOpening& model = screen->Model();
  model.ChooseParty(party);
  const Date start = p.main.State().period_start;
  if (model.Documents().empty()) {
    for (const OpeningSample& s : samples) {
      OpeningDocument doc;
      doc.nofaktur = s.number;
      doc.tipe = s.tipe;
      doc.tglfaktur = start.AddDays(-s.days_before);
      doc.termsid = "N30";
      model.ApplyTermsId(doc);
      doc.salesid = salesid;
      doc.jlhfaktur = Decimal::Parse(s.amount);
      model.SaveDocument(doc);
    }
    model.SetDownPayment(Decimal::Parse(down_payment));
  }
  screen->ChooseParty(QString::fromLatin1(party));
  Settle();
  return screen;
}

}  // namespace tolvek::screens
