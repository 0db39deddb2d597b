#include "shell/Navegacao.h"

namespace zuna::navegacao {

namespace {

QList<SecaoDoMenu> montarMapa()
{
    auto s = [](const char* id, const QString& titulo, int fase, QList<ItemDoMenu> itens = {}) {
        const QString idTexto = QString::fromLatin1(id);
        return SecaoDoMenu{idTexto, titulo, idTexto, fase, std::move(itens)};
    };
    auto i = [](const char* id, const QString& titulo, int fase, int acao = 0) {
        return ItemDoMenu{QString::fromLatin1(id), titulo, fase, acao};
    };

    return {
        s("painel", QStringLiteral("PAINEL"), 6),
        s("sistema", QStringLiteral("SISTEMA"), 0,
          {
              i("hora", QStringLiteral("Hora"), 7),
              i("senha", QStringLiteral("Senha"), 7),
              i("usuarios", QStringLiteral("Usuários"), 7),
              i("discos", QStringLiteral("Discos"), 7),
              i("logs", QStringLiteral("Logs"), 7),
              i("recursos", QStringLiteral("Recursos"), 7),
              i("atualizacao", QStringLiteral("Atualizações"), 7),
              i("reiniciar", QStringLiteral("Reiniciar"), 7, 1),
              i("desligar", QStringLiteral("Desligar"), 7, 2),
          }),
        s("rede", QStringLiteral("REDE"), 0,
          {
              i("interfaces", QStringLiteral("Interfaces"), 8),
              i("bridge", QStringLiteral("Ponte (Bridge)"), 8),
              i("ppp", QStringLiteral("PPP"), 8),
              i("ip-config", QStringLiteral("IP"), 8),
              i("rotas", QStringLiteral("Rotas"), 8),
              i("failover", QStringLiteral("FailOver"), 8),
              i("dns", QStringLiteral("DNS"), 8),
              i("banda", QStringLiteral("Controle de Banda"), 8),
              i("firewall", QStringLiteral("FireWall"), 9),
          }),
        s("servidor", QStringLiteral("SERVIDOR"), 0,
          {
              i("samba", QStringLiteral("Servidor de Arquivos"), 10),
              i("sgdb", QStringLiteral("Banco de Dados"), 10),
              i("ftp", QStringLiteral("Servidor FTP"), 10),
              i("dhcp", QStringLiteral("DHCP Server"), 10),
              i("webserver", QStringLiteral("Servidor Web"), 10),
              i("virtualizacao", QStringLiteral("Virtualização"), 10),
          }),
        s("ferramentas", QStringLiteral("FERRAMENTAS"), 0,
          {
              i("ping", QStringLiteral("Ping"), 11),
              i("traceroute", QStringLiteral("Traceroute"), 11),
              i("whois", QStringLiteral("Whois"), 11),
              i("scanner", QStringLiteral("Scanner de Portas"), 11),
              i("ipscan", QStringLiteral("IP Scan"), 11),
              i("busca", QStringLiteral("Buscar Equipamentos"), 11),
              i("zunatraf", QStringLiteral("ZunaTraf"), 11),
              i("watchdog", QStringLiteral("WatchDog"), 11),
          }),
        s("ia", QStringLiteral("ZUNA IA"), 11),
        s("configuracoes", QStringLiteral("CONFIGURAÇÕES"), 7),
    };
}

} // namespace

const QList<SecaoDoMenu>& mapa()
{
    static const QList<SecaoDoMenu> catalogo = montarMapa();
    return catalogo;
}

EntradaDoMenu destino(const QString& id)
{
    for (const SecaoDoMenu& secao : mapa()) {
        if (secao.itens.isEmpty()) {
            if (secao.id == id)
                return {true, secao.id, secao.titulo, QString(), secao.fase};
            continue;
        }
        for (const ItemDoMenu& item : secao.itens) {
            if (item.id == id)
                return {true, item.id, item.titulo, secao.titulo, item.fase};
        }
    }
    return {};
}

QString telaInicial()
{
    return QStringLiteral("painel");
}

} // namespace zuna::navegacao
