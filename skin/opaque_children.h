#pragma once
// What a widget's children hide of it: a skinned widget draws its background only where it shows,
// and keeps only that much of the picture decoded.
#include <QRect>
#include <QRegion>

class QWidget;

namespace qm {

// The part of `clip` (in `widget`'s coordinates) that its visible descendants cover with opaque
// paint: those marked Qt::WA_OpaquePaintEvent, and what such ones cover inside the others.
QRegion OpaqueChildren(const QWidget& widget, QRect clip);

}  // namespace qm
