#include "pages/settings_column_plug.h"

#include <QPointer>

#include "mainwindow/main_window_layout.h"
#include "mainwindow/main_window.h"
#include "pages/settings_column.h"
#include "session/editing_session.h"
#include "skin/skin_image.h"
#include "skin/skin_scroll_wnd.h"

namespace qm {

QWidget* CreateSettingsColumn(EditingSession& session, MainWindow& window) {
  auto* column = new SettingsColumn(&window, session, session.LanguageCode());
  column->setGeometry(QRect(QPoint(0, 0), mainlayout::kPagesContainer.ToQRect().size()));
  auto* frame = new CSkinScrollWnd(&window);
  frame->SkinWindow(column, ScrollBarStripBitmap());

  // The headers come right after the window's first paint, which they would only slow down.
  if (window.isVisible()) {
    column->CreateContents();
  } else {
    QObject::connect(&window, &MainWindow::firstPainted, column,
                     &SettingsColumn::CreateContents, Qt::QueuedConnection);
  }

  // Posted, so the main window clears its selection after the click is handled.
  QObject::connect(column, &SettingsColumn::clearSelectionRequested, &window,
                   &MainWindow::ClearSelection, Qt::QueuedConnection);

  QPointer<SettingsColumn> alive(column);
  const int observer = session.AddObserver([alive](unsigned changes) {
    if (alive && (changes & EditingSession::kRecordReplaced)) alive->RefreshAll();
  });
  QObject::connect(column, &QObject::destroyed, [&session, observer] {
    session.RemoveObserver(observer);
  });
  return frame;
}

}  // namespace qm
