#pragma once

#include "links/Watchdog.h"
#include "shell/AvisoNoCampo.h"
#include "shell/Dialogo.h"

#include <optional>

class QWidget;

namespace zuna {

// The watchdog's monitor editor: a modal dialog over `pai` that creates
// (`novo`) or changes one monitor. While the user types it shows how long the
// target may stay down before the action fires and the module's warnings
// about destructive actions and targets outside the network; it checks every
// field with the module's checks before it closes.
//
// The monitor to save, built from `monitor` (its id and the state the tool
// writes kept, the id cleared when new) and the fields; nothing when the
// user cancelled, or when `pai` went away while the dialog was open (the
// caller then touches nothing of it). After a refusal it opens on what the
// user typed, with the appliance's reason (`recusada`); `digitada`, when
// given, receives what the user typed in the confirmed editor.
std::optional<dominio::watchdog::Monitor> editarMonitorDoWatchDog(QWidget* pai,
                                                                  const dominio::watchdog::Monitor& monitor, bool novo,
                                                                  const avisoNoCampo::EdicaoRecusada& recusada = {},
                                                                  Dialogo::Digitacao* digitada = nullptr);

} // namespace zuna
