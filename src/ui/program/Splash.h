#pragma once
// The splash window shown while the program starts: a drawn picture, the product and the
// version.
#include <QWidget>
#include <string>

class QLabel;

namespace tolvek {

class TfSplash : public QWidget {
  Q_OBJECT
 public:
  TfSplash(const std::string& version_label, const std::string& product_label,
           QWidget* parent = nullptr);
  // Shows the window for the given time while window events keep being processed, then
  // closes it.
  void ShowFor(int milliseconds);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* version_;
  QLabel* product_;
};

}  // namespace tolvek
