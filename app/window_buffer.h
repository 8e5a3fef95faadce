#pragma once
// What a hidden window holds for painting.
class QWidget;

namespace qm {

// Lets the back buffer of a hidden top-level `window` go (a window-sized image, 2.4 MiB for the
// main window), through the buffer's public resize: the toolkit gives it the window's size again,
// and repaints it whole, at the window's next paint after it is shown. Nothing for a shown window.
void ReleaseWindowBuffer(QWidget& window);

}  // namespace qm
