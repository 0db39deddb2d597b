#pragma once

#include <QString>
#include <QStringList>

// Dates as the appliance's tools write them, said in the client's one form.
namespace zuna::dominio {

// The dates of one column, each as its tool wrote it, said in the client's
// one form: "dd/MM/yyyy HH:mm" in the workstation's local time, or
// "dd/MM/yyyy" for a date without a time. Read: ISO 8601
// ("2026-12-17T22:07:44Z", "2026-12-17 22:07:44", with or without a zone),
// seconds or milliseconds since 1970 ("1797198089"), day and month with
// slashes ("17/12/2026 22:07", "12/17/2026 22:07"), ctime's and zfs's words
// ("Thu Dec 17 22:07 2026") and RFC 2822's. With slashes, a day past 12 says
// the order; one that does not takes the order the rest of the column says,
// and stays as written when the column says none (or both). A text that is
// no date comes back as it was. Pure: it runs where rows are built.
QStringList datasComoOCliente(const QStringList& textos);
// One date alone, by the same rule.
QString dataComoOCliente(const QString& texto);

} // namespace zuna::dominio
