/*
 * Walks a widget's visible child widgets, collecting the parts of the clip that opaque-painting
 * children cover and, inside other children, that their opaque descendants cover.
 */
#include "skin/opaque_children.h"

#include <QWidget>

namespace qm {
namespace {

void AddOpaque(const QWidget& top, const QWidget& parent, QRect clip, QRegion* covered) {
  for (QObject* object : parent.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child == nullptr || child->isWindow() || child->isHidden()) continue;
    const QRect place = QRect(child->mapTo(&top, QPoint()), child->size()).intersected(clip);
    if (place.isEmpty()) continue;
    // An opaque child covers its whole clipped place, so its own children need no visit.
    if (child->testAttribute(Qt::WA_OpaquePaintEvent)) {
      *covered += place;
    } else {
      AddOpaque(top, *child, place, covered);
    }
  }
}

}  // namespace

QRegion OpaqueChildren(const QWidget& widget, QRect clip) {
  QRegion covered;
  AddOpaque(widget, widget, clip, &covered);
  return covered;
}

}  // namespace qm
