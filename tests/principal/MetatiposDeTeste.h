#pragma once
// Types that the tests of several files of one folder put in QTest data
// columns. A folder's test files share translation units (one executable,
// unity build), where a type can be declared to the meta-type system only
// once: the files include this header instead of declaring it themselves.
#include <QMetaType>
#include <QObject>
#include <QString>

#include <functional>

// A change started on a context object, told its outcome through the
// request helpers' callback (ok, message, error): zuna::dominio::AoAlterar
// and the modules' aliases of it.
Q_DECLARE_METATYPE(std::function<void(const QObject*, std::function<void(bool, const QString&, const QString&)>)>)
