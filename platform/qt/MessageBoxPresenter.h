#pragma once

#include <QString>
#include <QWidget>

#include "platform/Toolkit.h"

namespace platform {

// Shows a modal QMessageBox over `owner` with the request's icon, buttons and default button, titled by
// the request's caption or else `programTitle`. Closing the box without a button answers Cancel
// (Ok/Cancel), No (Yes/No) or Ok (Ok).
MessageAnswer showMessageBox(QWidget* owner, const MessageBoxRequest& request, const QString& programTitle);

}  // namespace platform
