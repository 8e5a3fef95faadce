#include "pages/settings_column.h"

#include <QPointer>

#include "mainwindow/main_window_layout.h"
#include "mainwindow/mouse_configuration_dlg.h"
#include "pages/dlg_advance.h"
#include "session/editing_session.h"
#include "skin/skin_image.h"
#include "skin/skin_scroll_wnd.h"

namespace qm {

QWidget* CreateSettingsColumn(EditingSession& session, CMouseConfigurationDlg& window) {
  auto* column = new CDlgadvance(&window, session, session.LanguageCode());
  column->setGeometry(QRect(QPoint(0, 0), mainlayout::kPagesContainer.ToQRect().size()));
  auto* frame = new CSkinScrollWnd(&window);
  frame->SkinWindow(column, ScrollBarStripBitmap());

  // The headers come right after the window's first paint, which they would only slow down.
  if (window.isVisible()) {
    column->CreateContents();
  } else {
    QObject::connect(&window, &CMouseConfigurationDlg::firstPainted, column,
                     &CDlgadvance::CreateContents, Qt::QueuedConnection);
  }

  // Posted, so the main window clears its selection after the click is handled.
  QObject::connect(column, &CDlgadvance::clearSelectionRequested, &window,
                   &CMouseConfigurationDlg::ClearSelection, Qt::QueuedConnection);

  QPointer<CDlgadvance> alive(column);
  const int observer = session.AddObserver([alive](unsigned changes) {
    if (alive && (changes & EditingSession::kRecordReplaced)) alive->RefreshAll();
  });
  QObject::connect(column, &QObject::destroyed, [&session, observer] {
    session.RemoveObserver(observer);
  });
  return frame;
}

}  // namespace qm
