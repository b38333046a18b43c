// The designer canvas's mouse, keyboard and drop handling.
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <cmath>

#include "core/base/Errors.h"
#include "ui/base/QtText.h"
#include "ui/printing/DesignerCanvas.h"

namespace tolvek {

namespace {

// Distance in millimetres from a selected item's lower right corner within which a press starts a
// resize.
constexpr double kHandle = 2;
constexpr double kEdge = 1;  // how near a band's lower edge a press takes the edge

}  // namespace

void DesignerCanvas::mousePressEvent(QMouseEvent* event) {
  // Takes focus on any press, so arrow keys, Delete, Escape and Tab then act on the canvas.
  setFocus();
  if (event->button() != Qt::LeftButton) return;
  // press_ and now_ start equal, so any preview begins with a zero offset.
  press_ = now_ = ToMm(event->position());
  const auto span = SpanAt(press_.y());
  if (!span) return;
  press_span_ = *span;
  current_band_ = span->kind;
  const double x = press_.x() - model_.Template().margin_left, y = press_.y() - span->top;
  drag_ = Drag::None;
  // The edge zone narrows in millimetres as zoom grows, keeping about the same size on screen (at
  // zoom 2, within 0.5 mm). It is tested before items, so an item touching the edge cannot hide
  // it. A press on the caption strip (y < 0) only sets the current band.
  if (std::abs(y - span->height) < kEdge / zoom_) {
    drag_ = Drag::BandHeight;
  } else if (y >= 0) {
    // Any selected item of this band whose corner is near the press starts a resize, and the
    // resize then applies to the whole selection.
    for (const ItemRef& ref : model_.Selection()) {
      const PrintItem* item = model_.Item(ref);
      if (ref.band == span->kind && item != nullptr && std::abs(x - item->x - item->width) < kHandle &&
          std::abs(y - item->y - item->height) < kHandle) {
        drag_ = Drag::Resize;
      }
    }
    if (drag_ == Drag::None) {
      const auto hit = model_.ItemAt(span->kind, x, y);
      const bool add = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
      if (hit) {
        if (add || !model_.IsSelected(*hit)) model_.Select(*hit, add);
        // Checked after Select, because with Ctrl or Shift the hit item may end up unselected, in
        // which case nothing moves. A plain press on an already selected item keeps the selection,
        // so several items drag together.
        if (model_.IsSelected(*hit)) drag_ = Drag::Move;
      } else if (!add) {
        model_.ClearSelection();
      }
    }
  }
  // Emitted on every left press on a band, since the current band may have changed even when the
  // selection did not.
  emit SelectionChanged();
  update();
}

void DesignerCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (drag_ == Drag::None) return;
  now_ = ToMm(event->position());
  if (drag_ == Drag::BandHeight) {
    // The band is redrawn at its new height as the edge moves.
    return update();
  }
  update();
}

void DesignerCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (drag_ == Drag::None || event->button() != Qt::LeftButton) return;
  FinishDrag(ToMm(event->position()));
}

void DesignerCanvas::FinishDrag(QPointF now) {
  // drag_ is reset before anything else, so the next paint shows no preview even on the early
  // return.
  const Drag drag = drag_;
  drag_ = Drag::None;
  const double dx = now.x() - press_.x(), dy = now.y() - press_.y();
  // Movement under 0.05 mm in both directions counts as a click: the model is left alone and the
  // preview is cleared.
  if (std::abs(dx) < 0.05 && std::abs(dy) < 0.05) return update();
  if (drag == Drag::BandHeight) {
    // The new height is the height at press time plus the vertical distance moved.
    model_.SetBandHeight(press_span_.kind, press_span_.height + dy);
  } else if (drag == Drag::Resize) {
    model_.ResizeSelection(dx, dy);
  } else {
    const auto target = SpanAt(now.y());
    // A single item released over another band moves into it. Its y keeps the gap between the
    // press point and the item's top. Example: item at y 4 pressed 6 mm into its band gives
    // top_offset 2; released 10 mm into the target band, the new y is 8.
    if (model_.Selection().size() == 1 && target && target->kind != press_span_.kind) {
      const ItemRef ref = model_.Selection().front();
      const PrintItem* item = model_.Item(ref);
      const double top_offset = press_.y() - press_span_.top - item->y;
      model_.MoveItemTo(ref, target->kind, item->x + dx, now.y() - target->top - top_offset);
      current_band_ = target->kind;
    } else {
      // Otherwise, including when several items are selected, all selected items shift by the same
      // distance within their own bands.
      model_.MoveSelection(dx, dy);
    }
  }
  // Refresh rather than update, since a band height change alters the sheet's size.
  Refresh();
  emit Changed();
}

void DesignerCanvas::keyPressEvent(QKeyEvent* event) {
  // Shift turns arrows into resizing; Alt makes steps 0.1 mm instead of 1 mm.
  const bool resize = event->modifiers() & Qt::ShiftModifier;
  const double step = (event->modifiers() & Qt::AltModifier) ? 0.1 : 1.0;
  double dx = 0, dy = 0;
  switch (event->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    case Qt::Key_Delete:
      model_.DeleteSelection();
      Refresh();
      emit Changed();
      return;
    case Qt::Key_Escape:
      model_.ClearSelection();
      update();
      emit SelectionChanged();
      return;
    case Qt::Key_Tab: {  // the next item of the current band
      const auto& items = model_.Template().Band(current_band_).items;
      if (items.empty()) return;
      size_t next = 0;
      if (!model_.Selection().empty() && model_.Selection().back().band == current_band_) {
        // Continues from the last selected item when it is in the current band, wrapping around:
        // with 3 items and index 2 last selected, index 0 comes next. Otherwise it starts at the
        // first item.
        next = (model_.Selection().back().index + 1) % items.size();
      }
      model_.Select({current_band_, next});
      update();
      emit SelectionChanged();
      return;
    }
    // Other keys go to the base class, so they can reach the parent widgets.
    default: QWidget::keyPressEvent(event); return;
  }
  // Arrow keys with nothing selected change nothing and emit nothing.
  if (model_.Selection().empty()) return;
  if (resize) model_.ResizeSelection(dx, dy);
  else model_.MoveSelection(dx, dy);
  update();
  emit Changed();
}

void DesignerCanvas::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasFormat(QLatin1String(kFieldMimeType))) event->acceptProposedAction();
}

void DesignerCanvas::dragMoveEvent(QDragMoveEvent* event) {
  // Accepted only over a band, so the cursor shows refusal over the margins below the last band.
  if (event->mimeData()->hasFormat(QLatin1String(kFieldMimeType)) && SpanAt(ToMm(event->position()).y())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void DesignerCanvas::dropEvent(QDropEvent* event) {
  const QString name = QString::fromUtf8(event->mimeData()->data(QLatin1String(kFieldMimeType)));
  if (!DropField(name, event->position())) return event->ignore();
  event->acceptProposedAction();
}

bool DesignerCanvas::DropField(const QString& name, QPointF pixels) {
  const QPointF at = ToMm(pixels);
  const auto span = SpanAt(at.y());
  // Split at the first dot: dataset before, field after. No dot, or a leading one, is rejected.
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (!span || dot <= 0) return false;
  try {
    model_.AddField(span->kind, ToStdString(name.left(dot)), ToStdString(name.mid(dot + 1)),
                    at.x() - model_.Template().margin_left, std::max(0.0, at.y() - span->top));
  } catch (const UserError&) {
    return false;  // a field of another kind's list: nothing to add
  }
  current_band_ = span->kind;
  Refresh();
  emit Changed();
  return true;
}

}  // namespace tolvek
