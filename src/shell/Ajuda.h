#pragma once

#include <QString>

// The help catalogue: one fixed title and one Portuguese HTML text per topic.
// Texts use only p, b, i, h3, span, ul and li; colours are written as the
// placeholders %CIANO%, %MAGENTA%, %OK%, %ATENCAO% and %PERIGO%, which
// aplicarCores fills with the theme current at the time of the call.
//
//   DialogoAjuda::mostrar(this, ajuda::tituloDhcp(), ajuda::corpoDhcp());
namespace zuna::ajuda {

// UTF-8 decoding (null gives an empty text), then every placeholder replaced
// by the current theme colour as #rrggbb. Placeholders are case-sensitive.
QString aplicarCores(const char* html);

QString tituloZfs();
QString corpoZfs();
QString tituloSmart();
QString corpoSmart();
QString tituloDns();
QString corpoDns();
QString tituloFwFiltros();
QString corpoFwFiltros();     // continues with the NAT and the mangle texts
QString tituloFwNat();
QString corpoFwNat();         // continues with the mangle text
QString tituloFwMangle();
QString corpoFwMangle();
QString tituloDhcp();
QString corpoDhcp();
QString tituloArquivos();
QString corpoArquivos();
QString tituloFtp();
QString corpoFtp();
QString tituloWeb();
QString corpoWeb();
QString tituloMariaDb();
QString corpoMariaDb();
QString tituloPostgre();
QString corpoPostgre();
QString tituloFirebird();
QString corpoFirebird();
QString tituloVm();
QString corpoVm();
QString tituloWatchdog();
QString corpoWatchdog();
QString tituloPppServidor();
QString corpoPppServidor();
QString tituloBanda();
QString corpoBanda();
QString tituloL2tpServidor();
QString corpoL2tpServidor();

} // namespace zuna::ajuda
