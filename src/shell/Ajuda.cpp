#include "shell/Ajuda.h"

#include "shell/Tema.h"

#include <QByteArray>

#include <initializer_list>

// Every text below is plain UTF-8 HTML limited to p, b, i, h3, span, ul and li.
// Colours are placeholders only; aplicarCores puts in the current theme's.

namespace zuna::ajuda {

namespace {

QString juntar(std::initializer_list<const char*> partes)
{
    QByteArray tudo;
    for (const char* parte : partes)
        tudo += parte;
    return aplicarCores(tudo.constData());
}

// ---------------------------------------------------------------- ZFS
const char* const htmlZfs = R"HTML(
<p>O ZFS junta gerenciador de volumes e sistema de arquivos numa coisa só: ele cuida dos discos, confere cada
bloco lido com uma soma de verificação e guarda cópias instantâneas sem parar o serviço.</p>

<h3 style="color:%CIANO%">1. Pools e tipos de vdev</h3>
<p>Um <b>pool</b> é o conjunto de discos que o ZFS enxerga como um espaço único. Ele é formado por um ou mais
<b>vdevs</b> (grupos de discos), e o tipo do vdev decide quanto espaço sobra e quantos discos podem falhar:</p>
<ul>
<li><b>stripe</b>: os discos somados, sem redundância. Mínimo de 1 disco. Se <span style="color:%ATENCAO%">qualquer
disco falhar, o pool inteiro se perde</span>.</li>
<li><b>mirror</b> (espelho): cada disco guarda a mesma cópia. Mínimo de 2 discos; aguenta perder todos menos um.</li>
<li><b>RAIDZ-1</b>: uma paridade. Mínimo de 3 discos; aguenta perder 1.</li>
<li><b>RAIDZ-2</b>: duas paridades. Mínimo de 4 discos; aguenta perder 2.</li>
<li><b>RAIDZ-3</b>: três paridades. Mínimo de 5 discos; aguenta perder 3.</li>
</ul>
<p>Um vdev não muda de tipo depois de criado. Na aba Pools, <b>CRIAR POOL</b> junta os discos escolhidos (que são
apagados) num arranjo, <b>IMPORTAR POOL</b> traz um pool que já existe nos discos, <b>VERIFICAR AGORA</b> e
<b>VERIFICAÇÃO MENSAL</b> leem cada bloco procurando erros (o <i>scrub</i>). Os botões de cada linha:
<b>Ver a saúde dos discos deste conjunto</b>, <b>Verificar</b> (procura corrupção silenciosa nos dados),
<b>Exportar</b> (solta o pool deste equipamento; os dados ficam nos discos) e <b>Destruir</b>.</p>

<h3 style="color:%CIANO%">2. Datasets e suas propriedades</h3>
<p>Um <b>dataset</b> é um sistema de arquivos dentro do pool, com propriedades próprias que os filhos herdam.
<b>CRIAR DATASET</b> cria um; os botões de cada linha tiram um snapshot (<b>Snapshot</b>), ajustam as
propriedades (<b>Ajustar</b>) e destroem o dataset (<b>Destruir</b>). As propriedades que se ajustam:</p>
<ul>
<li><b>Compressão</b> (compression): compressão transparente; <b>lz4</b> é rápida e quase sempre vale a pena.</li>
<li><b>Cota</b> (quota): o limite máximo de uso do dataset.</li>
<li><b>Tamanho de bloco</b> (recordsize): 128K serve para arquivos, bancos de dados costumam pedir blocos
menores.</li>
<li><b>Gravar último acesso</b> (atime): registra cada leitura; desligado poupa escritas.</li>
<li><b>Somente leitura</b> (readonly) e <b>Deduplicação</b> (dedup): a deduplicação guarda uma vez só os blocos
repetidos, mas pede muita memória.</li>
<li><b>Montado em</b> (mountpoint): onde o dataset aparece no sistema de arquivos.</li>
</ul>

<h3 style="color:%CIANO%">3. Snapshots</h3>
<p>Um <b>snapshot</b> congela o estado de um dataset num instante. Ele nasce sem ocupar espaço e só cresce conforme
os dados originais mudam. <b>CRIAR SNAPSHOT</b> tira um; em cada linha, <b>Voltar para cá</b> volta o dataset ao
snapshot (<i>rollback</i>) e <b>Destruir</b> apaga o snapshot.
<span style="color:%ATENCAO%">Voltar descarta tudo o que foi gravado depois do snapshot.</span></p>

<h3 style="color:%CIANO%">4. Snapshots automáticos</h3>
<p>Uma política cria snapshots sozinha e apaga os antigos conforme a retenção de cada frequência:</p>
<ul>
<li><b>frequent</b> (<i>A cada 15 minutos</i>): guardando os mais recentes;</li>
<li><b>hourly</b> (<i>Por hora</i>): de hora em hora;</li>
<li><b>daily</b> (<i>Por dia</i>): um por dia;</li>
<li><b>weekly</b> (<i>Por semana</i>): um por semana;</li>
<li><b>monthly</b> (<i>Por mês</i>): um por mês.</li>
</ul>
<p>A retenção diz quantos snapshots de cada tipo ficam guardados; 0 desliga aquela frequência. <b>NOVA_POLICY</b>
cria uma política para um dataset; <b>APLICAR_CRON</b> reinstala o agendamento a partir das políticas ativas e
<b>EXECUTAR_AGORA</b> roda o agendamento uma vez, para testar. Em cada linha, <b>Editar</b> muda a política e
<b>Remover</b> a apaga.</p>

<h3 style="color:%CIANO%">5. Replicação remota por SSH</h3>
<p>A replicação envia os snapshots de um dataset para outro equipamento por SSH (<i>zfs send</i> e
<i>zfs receive</i>). Depois da primeira cópia completa, só vai a diferença entre dois snapshots. Os snapshots que a
replicação cria levam o prefixo <b style="color:%MAGENTA%">quorvalen-rep-</b>; não os apague à mão, porque a próxima
cópia incremental parte do último deles. O destino precisa de um usuário com acesso por SSH e permissão para
receber datasets. <b>NOVO_DESTINO</b> cadastra um destino (dataset daqui, servidor, porta, usuário, senha e
dataset no destino); em cada linha, <b>TESTAR</b> confere o acesso, <b>Replicar</b> envia agora, e há
<b>Editar</b> e <b>Remover</b>.</p>

<h3 style="color:%CIANO%">6. Ambientes de boot</h3>
<p>Um <b>ambiente de boot</b> é uma cópia do sistema que pode ser escolhida na partida. Antes de uma atualização,
crie um: se algo der errado, basta ativar o anterior e reiniciar. A coluna de estado mostra:</p>
<ul>
<li><b>EM USO</b>: o ambiente em uso agora;</li>
<li><b>PRÓXIMO BOOT</b>: o ambiente que sobe no próximo reinício (um ambiente pode ter os dois selos);</li>
<li><b>INATIVO</b>: guardado, sem uso.</li>
</ul>
<p><b>NOVO_BE</b> cria um ambiente a partir do sistema atual; em cada linha, <b>ATIVAR</b> o escolhe para o
próximo boot, <b>MONTAR</b> e <b>DESMONTAR</b> deixam ler os arquivos dele sem trocar o sistema em uso, e
<b>DESTRUIR</b> o apaga; <b>Renomear este ambiente</b> troca o nome que aparece no menu de arranque.</p>

<h3 style="color:%OK%">7. Boas práticas</h3>
<ul>
<li>Prefira mirror ou RAIDZ-2 para dados que importam; stripe só para o que pode ser perdido.</li>
<li>Mantenha o pool abaixo de 80% de ocupação: acima disso o desempenho cai.</li>
<li>Rode um <b>scrub</b> por mês para achar e corrigir erros silenciosos.</li>
<li>Snapshot não é backup: <span style="color:%ATENCAO%">ele mora nos mesmos discos</span>. Use a replicação
para ter uma cópia em outro equipamento.</li>
</ul>
)HTML";

// ---------------------------------------------------------------- S.M.A.R.T.
const char* const htmlSmart = R"HTML(
<p>O <b>S.M.A.R.T.</b> é o autodiagnóstico dos discos: o próprio disco conta seus erros, sua temperatura e seu
desgaste. Ele costuma avisar antes da falha, mas nem sempre; trate os avisos como motivo para agir logo.</p>

<h3 style="color:%CIANO%">Cores da coluna SAÚDE</h3>
<ul>
<li><b>verde</b>: nada de anormal no que o disco informa;</li>
<li><span style="color:%ATENCAO%"><b>amarelo (atenção)</b></span>: algum indicador saiu do normal; acompanhe e
confira se a cópia de segurança está em dia;</li>
<li><b>vermelho (crítico)</b>: o disco indica falha próxima ou já em curso; troque-o assim que possível.</li>
</ul>

<h3 style="color:%CIANO%">Atributos críticos</h3>
<ul>
<li><b>5 Reallocated_Sector_Ct</b>: setores ruins já trocados por reservas. Qualquer valor acima de zero merece
atenção; se crescer, o disco está se desgastando.</li>
<li><b>197 Current_Pending_Sector</b>: setores que falharam na leitura e esperam ser realocados.</li>
<li><b>198 Offline_Uncorrectable</b>: setores que nem o teste interno conseguiu ler.</li>
<li><b>187 Reported_Uncorrect</b>: erros que o disco não conseguiu corrigir.</li>
<li><b>199 UDMA_CRC_Error_Count</b>: erros no caminho entre disco e placa; quase sempre é o cabo ou o
conector, não o disco.</li>
<li><b>194 Temperature</b>: acima de uns 50 °C por muito tempo encurta a vida do disco.</li>
<li>Em discos <b>NVMe</b>: <i>Percentage Used</i> (desgaste estimado), <i>Media Errors</i> e
<i>Available Spare</i> (reserva disponível).</li>
</ul>
<p>Os valores VALOR e PIOR vão de 0 a 255 (em geral começam em 100 ou 200) e descem com o desgaste; o atributo
falha quando chega ao LIMITE. A coluna BRUTO traz a contagem real.</p>

<h3 style="color:%CIANO%">Autotestes</h3>
<ul>
<li><b>Teste rápido</b>: alguns minutos; confere a parte elétrica, a mecânica e um trecho da superfície.</li>
<li><b>Teste completo</b>: lê a superfície inteira; pode levar horas em discos grandes.</li>
</ul>
<p>Escolha um disco na lista para ver os atributos dele e rodar os testes. Os testes rodam dentro do disco, com
ele em uso; o resultado aparece quando o teste termina.</p>

<h3 style="color:%ATENCAO%">Boas práticas</h3>
<ul>
<li>Rode um teste rápido por semana e um completo por mês.</li>
<li>Um disco que passa a realocar setores tende a piorar: programe a troca.</li>
<li>Nenhum indicador substitui a cópia de segurança.</li>
</ul>
)HTML";

// ---------------------------------------------------------------- DNS
const char* const htmlDns = R"HTML(
<p>Esta tela cuida de dois papéis diferentes do DNS no equipamento: o <b>resolvedor</b>, que diz a quem o próprio
equipamento pergunta nomes, e o <b>servidor</b>, que responde às perguntas das máquinas da rede.</p>

<h3 style="color:%CIANO%">Aba Resolver</h3>
<ul>
<li><b>Servidores consultados</b> (nameservers): os endereços que o equipamento consulta, separados por vírgula e
na ordem de preferência; o segundo só é usado quando o primeiro não responde.</li>
<li><b>Domínio local</b> (domínio de busca): completa nomes curtos; com <i>empresa.local</i>, o nome
<i>srv1</i> vira <i>srv1.empresa.local</i>.</li>
</ul>
<p>Sem um resolvedor que funcione, o equipamento não resolve nomes, e param a atualização de pacotes, a hora por
NTP e a conferência de certificados.</p>

<h3 style="color:%CIANO%">Aba Server</h3>
<ul>
<li><b>Servidor de DNS ligado</b>: liga o servidor de DNS local, com cache, do equipamento.</li>
<li><b>Atender também outros equipamentos da rede</b> (pedidos remotos): sem isso, só o próprio equipamento usa
o servidor; com isso, as máquinas da rede também podem usá-lo.</li>
<li><b>Tempo máximo de cache</b> (TTL), em segundos: por quanto tempo, no máximo, uma resposta fica guardada, mesmo
que o dono do domínio permita mais.</li>
<li><b>Processos</b> (threads): quantas linhas de execução atendem pedidos; uma por processador costuma
bastar.</li>
<li><b>Memória do cache</b>, em MB: o espaço reservado para respostas guardadas.</li>
</ul>

<h3 style="color:%CIANO%">Aba Estático (registros locais)</h3>
<ul>
<li><b>Nome</b>: o nome completo, como <i>impressora.empresa.local</i>.</li>
<li><b>Tipo</b>: <b>A</b> (endereço IPv4), <b>AAAA</b> (endereço IPv6), <b>CNAME</b> (apelido de outro nome),
<b>MX</b> (servidor de e-mail: prioridade e nome), <b>TXT</b> (texto livre), <b>PTR</b> (nome de um endereço, na
consulta reversa), <b>SRV</b> (um serviço: prioridade, peso, porta e nome) e <b>NS</b> (servidor de nomes).</li>
<li><b>Dado</b>: o valor do registro: o endereço, o nome de destino ou o texto, conforme o tipo.</li>
<li><b>Comentário</b>: só para você lembrar por que o registro existe.</li>
</ul>
<p>Os registros locais valem para quem usa o servidor do equipamento e têm prioridade sobre o que vem da
internet. O botão <b>NOVO REGISTRO</b> cria um; os botões de cada linha são <b>Editar este registro</b> e
<b>Remover este registro</b>.</p>

<h3 style="color:%CIANO%">Aba Cache</h3>
<p>A lista mostra o que o servidor guardou: as colunas trazem o <b>domínio</b>, o <b>TTL</b> (quanto tempo falta
para a resposta expirar), o <b>tipo</b> e o <b>resultado</b> (o endereço ou o nome). <b>LIMPAR CACHE</b> descarta
tudo; use depois de mudar um registro que as máquinas ainda veem com o valor antigo.</p>

<h3 style="color:%CIANO%">Conceitos</h3>
<ul>
<li><b>Resolvedor x servidor</b>: o resolvedor é cliente (pergunta); o servidor responde.</li>
<li><b>Recursivo x autoritativo</b>: o servidor recursivo busca a resposta na internet para quem perguntou e a
guarda em cache; o autoritativo é o dono de um domínio e responde só por ele. O servidor deste equipamento é
recursivo, com os registros locais por cima.</li>
<li><b>DNSSEC</b>: assinaturas que provam que uma resposta não foi falsificada no caminho. Um domínio com
assinatura inválida deixa de resolver, de propósito.</li>
<li><b>Portas e firewall</b>: o DNS usa a porta 53, em UDP e em TCP. Para atender a rede, libere a porta 53 só
para as redes internas; <b>nunca</b> deixe um servidor recursivo aberto para a internet.</li>
</ul>
)HTML";

// ---------------------------------------------------------------- Firewall
const char* const htmlFwFiltros = R"HTML(
<p>Os filtros decidem quais pacotes passam pelo equipamento. As regras são avaliadas <b>em ordem</b>, da menor
para a maior; <b>a primeira que combinar decide</b> e as seguintes nem são olhadas. Se nenhuma combinar, o pacote
<span style="color:%OK%">passa</span> (o padrão é deixar passar).</p>

<h3 style="color:%CIANO%">Onde a regra age (chain)</h3>
<ul>
<li><b>input</b>: pacotes destinados ao próprio equipamento (acesso ao painel, SSH, DNS do equipamento).</li>
<li><b>forward</b>: pacotes que atravessam o equipamento de uma rede para outra.</li>
<li><b>output</b>: pacotes que o próprio equipamento envia.</li>
</ul>

<h3 style="color:%CIANO%">Ações</h3>
<ul>
<li><b style="color:%OK%">allow</b>: deixa passar.</li>
<li><b style="color:%ATENCAO%">deny</b>: descarta em silêncio; quem enviou fica esperando até desistir.</li>
<li><b style="color:%ATENCAO%">reject</b>: descarta e avisa quem enviou que a porta está fechada.</li>
<li><b>log</b>: só anota o pacote no registro e segue para a próxima regra.</li>
<li><b>count</b>: só conta o pacote e segue para a próxima regra.</li>
<li><b>skipto</b>: pula para a regra com o número dado. Só anda para frente. Os conjuntos de regras do
equipamento são numerados assim: mangle a partir de 5000, controle de banda a partir de 10000, filtros a partir
de 20000, NAT a partir de 30000; 65000 pula tudo. Como os filtros começam em 20000, um destino abaixo disso não faz
efeito.</li>
<li><b>fwd</b>: desvia o pacote para outro destino, um endereço com porta opcional (<i>10.0.0.5</i> ou
<i>10.0.0.5:8080</i>).</li>
</ul>

<h3 style="color:%CIANO%">Protocolos</h3>
<p><b>tcp</b> e <b>udp</b> levam portas; <b>icmp</b> é o do ping e das mensagens de erro; <b>any</b> vale para
todos. Os demais (gre, esp, ah, ospf, vrrp e outros) servem a túneis e protocolos de roteamento.</p>

<h3 style="color:%CIANO%">Aba Principal</h3>
<ul>
<li><b>Nome</b> e <b>Comentário</b>: para você reconhecer a regra depois.</li>
<li><b>Origem</b> e <b>Destino</b>: <i>any</i> (qualquer), um endereço, uma rede como <i>192.168.1.0/24</i>,
uma lista de endereços (<i>list:NOME</i>) ou a palavra <b>me</b>, que significa todos os endereços do próprio
equipamento.</li>
<li><b>Portas</b>: uma porta (<i>80</i>), uma faixa (<i>8000-8080</i>) ou várias (<i>80,443</i>); só para tcp e
udp.</li>
<li><b>Interface de entrada</b>: por onde o pacote chega (vale em input e forward).</li>
<li><b>Interface de saída</b>: por onde o pacote sai (vale em output e forward).</li>
</ul>

<h3 style="color:%CIANO%">Aba Avançado</h3>
<ul>
<li><b>Estado do TCP</b>: <i>established</i> casa conexões já abertas; <i>setup</i> casa só a abertura.</li>
<li><b>Manter estado</b>: deixa passar também as respostas da conexão que a regra liberou.</li>
<li><b>Limite por origem</b>: quantas conexões cada endereço de origem pode abrir ao mesmo tempo.</li>
<li><b>Tipos ICMP</b>: restringe a regra a alguns tipos, como 0 (resposta de ping) e 8 (pedido de ping).</li>
<li><b>Só fragmentos</b>: casa apenas pedaços de pacotes fragmentados.</li>
<li><b>Agendamento</b>: hora de início, hora de fim e dias da semana; em branco, a regra vale o dia todo.</li>
<li><b>Prefixo no log</b>: um texto curto que marca no registro as linhas desta regra.</li>
</ul>

<h3 style="color:%CIANO%">Aba Ação</h3>
<p>O que a regra faz (a ação), o <b>Alvo da ação</b> (o número da regra para skipto, com atalhos para o NAT e para
pular tudo; o destino para fwd), a prévia dos comandos que a regra vira no equipamento, o registro no log e se a
regra está habilitada.</p>

<h3 style="color:%CIANO%">A lista e os botões</h3>
<p>Cada linha mostra o número (<b>#</b>), o nome (com o selo <b>DESLIGADA</b> numa regra gravada que não age,
e <b>ACESSO</b> numa regra que pode cortar a sua própria conexão com o equipamento), onde age, o que faz, de onde e para onde, o protocolo e o tráfego
que a regra pegou. Um “!” logo depois do número da regra (como em <i>20360!</i>) quer dizer que o
equipamento a informa fora do kernel: ela não está valendo agora. Uma regra recém-gravada sai dessa situação com
<b>APLICAR</b>; se a marca continuar depois de um APLICAR que deu certo, é o próprio equipamento que a mantém fora.</p>
<ul>
<li><b>NOVA REGRA</b> cria uma regra. Os botões de cada linha, da esquerda para a direita: <b>Ver o comando que
esta regra vira no equipamento</b>, <b>Subir esta regra na ordem</b>, <b>Descer esta regra na ordem</b>,
<b>Desligar esta regra</b> (numa regra desligada, <b>Ligar esta regra</b>), <b>Editar esta regra</b> e
<b>Remover esta regra</b>.</li>
<li><b>APLICAR</b>: as regras salvas ficam só gravadas até aqui; aplicar as põe para valer no equipamento.</li>
<li><b>ATUALIZAR</b> lê as regras de novo; <b>CONTADORES</b> mostra quantos pacotes cada regra pegou e
<b>ZERAR</b> recomeça essa contagem.</li>
<li><b>REMOVER REGRA EXTERNA</b>: aparece quando há regras no equipamento que não foram criadas por aqui.</li>
</ul>

<h3 style="color:%MAGENTA%">Exemplos</h3>
<ul>
<li>Liberar o SSH só da rede interna: chain input, origem 192.168.1.0/24, destino me, tcp, porta de destino 22,
allow; e logo depois: chain input, destino me, tcp, porta 22, deny.</li>
<li>Bloquear uma máquina de sair para a internet: chain forward, origem 192.168.1.50, deny.</li>
<li>Liberar o ping para o equipamento: chain input, icmp, tipos 8, destino me, allow.</li>
</ul>

<h3 style="color:%ATENCAO%">Quando algo não funciona</h3>
<ul>
<li>Confira a ordem: uma regra mais acima pode estar decidindo antes da sua.</li>
<li>Veja os contadores: uma regra com zero pacotes nunca casou.</li>
<li>Ligue o log na regra e procure o prefixo no registro.</li>
<li><span style="color:%ATENCAO%">Cuidado com regras que bloqueiam o seu próprio acesso</span>: elas aparecem
marcadas e pedem confirmação antes de aplicar.</li>
</ul>
)HTML";

const char* const htmlFwNat = R"HTML(
<p>O <b>NAT</b> troca endereços e portas dos pacotes. É o que permite que uma rede inteira saia para a internet
com um só endereço público, e que um serviço interno seja aberto para fora.</p>

<h3 style="color:%MAGENTA%">Chains</h3>
<ul>
<li><b>srcnat</b>: troca a <b>origem</b> dos pacotes que saem (compartilhar a internet).</li>
<li><b>dstnat</b>: troca o <b>destino</b> dos pacotes que chegam (redirecionar portas).</li>
</ul>

<h3 style="color:%MAGENTA%">Ações</h3>
<ul>
<li><b>masquerade</b> (srcnat): usa o endereço da placa de saída; ideal quando o endereço público muda.</li>
<li><b>src-nat</b> (srcnat): troca a origem por um endereço fixo.</li>
<li><b>dst-nat</b> (dstnat): redireciona uma porta para uma máquina interna (<i>port forward</i>).</li>
<li><b>redirect</b> (dstnat): desvia o pacote para o próprio equipamento, como num proxy transparente.</li>
<li><b>netmap</b>: traduz uma rede inteira para outra do mesmo tamanho, endereço a endereço.</li>
<li><b>accept</b>: deixa o pacote passar sem tradução (exceção a uma regra de baixo).</li>
<li><b>log</b>: só anota no registro.</li>
<li><b>passthrough</b>: segue para a próxima regra.</li>
</ul>

<h3 style="color:%MAGENTA%">Campos</h3>
<p>O editor tem as abas <b>General</b>, <b>Avançado</b> e <b>Action</b>.</p>
<ul>
<li><b>Origem</b>, <b>Destino</b>, <b>Protocolo</b> e <b>Portas</b>: escolhem quais pacotes a regra traduz,
como nos filtros.</li>
<li><b>Interfaces</b>: em srcnat, a de saída (a placa da internet); em dstnat, a de entrada.</li>
<li><b>Traduzir p/ endereço</b> e <b>Traduzir p/ porta</b>: o novo endereço e a nova porta.</li>
</ul>

<h3 style="color:%OK%">Exemplos</h3>
<ul>
<li>Compartilhar a internet: srcnat, origem 192.168.1.0/24, interface de saída a placa da internet,
masquerade.</li>
<li>Abrir um servidor web interno: dstnat, tcp, porta de destino 80, interface de entrada a placa da internet,
dst-nat para 192.168.1.10 porta 80.</li>
<li>Acesso remoto numa porta diferente: dstnat, tcp, porta 3390, dst-nat para 192.168.1.20 porta 3389.</li>
</ul>

<h3 style="color:%CIANO%">Opções avançadas</h3>
<p>Estado do TCP, só fragmentos, prefixo no log e agendamento por horário e dias funcionam como nos filtros. A
lista e os botões também: <b>NOVA REGRA</b>, <b>ATUALIZAR</b>, <b>CONTADORES</b>, <b>ZERAR</b> e
<b>APLICAR</b>, e os selos <b>DESLIGADA</b> (regra gravada que não age) e ACESSO (regra que pode cortar a sua
conexão). Os botões de cada linha: <b>Subir esta regra na ordem</b>, <b>Descer esta regra na ordem</b>,
<b>Desligar esta regra</b> (ou <b>Ligar esta regra</b>), <b>Editar esta regra</b> e <b>Remover esta regra</b>. Um “!” logo depois do número da regra (como em <i>20360!</i>) quer dizer que o
equipamento a informa fora do kernel: ela não está valendo agora. Uma regra recém-gravada sai dessa situação com
<b>APLICAR</b>; se a marca continuar depois de um APLICAR que deu certo, é o próprio equipamento que a mantém fora.</p>

<h3 style="color:%ATENCAO%">Persistência</h3>
<p>As regras ficam gravadas no equipamento e voltam sozinhas depois de um reinício. Lembre que o NAT só traduz: um
redirecionamento também precisa que os filtros deixem passar o tráfego para a máquina interna.</p>
)HTML";

const char* const htmlFwMangle = R"HTML(
<p>O <b>mangle</b> não bloqueia nem traduz: ele <b>carimba</b> e ajusta pacotes para que outras partes do
equipamento os tratem de outro jeito. O controle de banda lê as marcas de pacote; as tabelas de rotas leem as
marcas de roteamento.</p>

<h3 style="color:%MAGENTA%">As três abas do editor</h3>
<ul>
<li><b>General</b>: onde a regra age e quais pacotes ela casa.</li>
<li><b>Avançado</b>: tamanho do pacote, marcas já postas, prefixo no log e agendamento.</li>
<li><b>Action</b>: o carimbo, o seu valor, a prévia dos comandos, o registro no log e se a regra está
habilitada.</li>
</ul>

<h3 style="color:%MAGENTA%">Chains</h3>
<ul>
<li><b>prerouting</b>: assim que o pacote chega, antes de decidir a rota.</li>
<li><b>postrouting</b>: logo antes de o pacote sair.</li>
<li><b>forward</b>: pacotes que atravessam o equipamento.</li>
<li><b>input</b>: pacotes para o próprio equipamento.</li>
<li><b>output</b>: pacotes que o próprio equipamento gera.</li>
</ul>

<h3 style="color:%MAGENTA%">Ações</h3>
<ul>
<li><b>mark-packet</b>: carimba o pacote com um número de 1 a 65534; é o que o controle de banda lê.</li>
<li><b>mark-connection</b>: carimba a conexão inteira com um valor de 0 a 63.</li>
<li><b>mark-routing</b> (só prerouting e output): manda o pacote para outra tabela de rotas (FIB), mudando o
caminho.</li>
<li><b>change-dscp</b>: muda a prioridade (DSCP, 0 a 63) que switches e roteadores enxergam.</li>
<li><b>change-ttl</b>: muda quantos saltos o pacote ainda pode dar (1 a 255).
<span style="color:%ATENCAO%">Vale para a máquina inteira, não só para a regra.</span></li>
<li><b>passthrough</b>, <b>log</b> e <b>accept</b>: seguir adiante, só anotar, ou encerrar o mangle para o
pacote.</li>
</ul>

<h3 style="color:%CIANO%">Campos e condições</h3>
<ul>
<li><b>Origem</b>, <b>Destino</b>, <b>Protocolo</b>, <b>Portas</b> e <b>Interfaces</b>: como nos filtros.</li>
<li><b>Estado da conexão</b>: <i>new</i> casa a abertura; <i>established</i>, as conexões já abertas.</li>
<li><b>Tamanho do pacote</b>: em bytes; útil para separar pacotes pequenos, como os de voz.</li>
<li><b>Casar marca do pacote</b> e <b>Casar marca da conexão</b>: casam pacotes que outra regra já
carimbou.</li>
</ul>
<p>Na lista, a coluna <b>VALOR</b> mostra o carimbo que cada regra aplica e <b>CASA MARCA</b>, a marca que ela
exige do pacote ou da conexão.</p>

<h3 style="color:%OK%">Exemplos</h3>
<ul>
<li>Dar prioridade à voz: prerouting, udp, portas 10000-20000, mark-packet 10; uma fila do controle de banda
usa a marca 10.</li>
<li>Mandar uma rede por outro link: prerouting, origem 192.168.2.0/24, mark-routing para a tabela 1.</li>
</ul>

<h3 style="color:%CIANO%">Opções avançadas e persistência</h3>
<p>O prefixo no log e o agendamento funcionam como nos filtros, e os botões <b>NOVA REGRA</b>, <b>ATUALIZAR</b>,
<b>CONTADORES</b>, <b>ZERAR</b> e <b>APLICAR</b> também, os selos <b>DESLIGADA</b> e ACESSO, e os botões de
cada linha: <b>Subir esta regra na
ordem</b>, <b>Descer esta regra na ordem</b>, <b>Desligar esta regra</b> (ou <b>Ligar esta regra</b>),
<b>Editar esta regra</b> e <b>Remover esta regra</b>. As regras ficam gravadas e voltam depois de um
reinício. Um “!” logo depois do número da regra (como em <i>20360!</i>) quer dizer que o
equipamento a informa fora do kernel: ela não está valendo agora. Uma regra recém-gravada sai dessa situação com
<b>APLICAR</b>; se a marca continuar depois de um APLICAR que deu certo, é o próprio equipamento que a mantém fora.</p>

<h3 style="color:%ATENCAO%">Quando algo não funciona</h3>
<ul>
<li>Uma marca só tem efeito se alguém a usar: confira a fila do controle de banda ou a tabela de rotas.</li>
<li><span style="color:%ATENCAO%">Um mark-routing que pega o tráfego do seu próprio acesso pode cortar a
conexão</span>: essas regras aparecem marcadas.</li>
<li>Veja os contadores para saber se a regra está casando.</li>
</ul>
)HTML";

const char* const linhaNat = R"HTML(
<p>&nbsp;</p>
<h3 style="color:%MAGENTA%">AJUDA - FIREWALL NAT</h3>
)HTML";

const char* const linhaMangle = R"HTML(
<p>&nbsp;</p>
<h3 style="color:%MAGENTA%">AJUDA - FIREWALL MANGLE</h3>
)HTML";

// ---------------------------------------------------------------- DHCP
const char* const htmlDhcp = R"HTML(
<p>O servidor DHCP entrega endereço, máscara, caminho padrão e DNS às máquinas que se ligam na rede, sem
configuração manual em cada uma.</p>

<h3 style="color:%CIANO%">Como as mudanças valem</h3>
<p>Faixas, reservas e opções gerais ficam guardadas ao salvar, mas só passam a valer no equipamento depois de
<b>APLICAR</b>, que grava a configuração e reinicia a entrega de endereços. <b>TESTAR</b> confere a configuração
sem mexer no serviço e mostra o que seria escrito.</p>

<h3 style="color:%CIANO%">Faixas (subnets)</h3>
<p>Cada faixa diz quais endereços uma placa do equipamento entrega, e com quais ajustes. <b>ADICIONAR_FAIXA</b>
cria uma. Os botões de cada linha: <b>Desligar esta faixa</b> (numa faixa parada, <b>Ligar esta faixa</b>),
<b>Editar esta faixa</b> e <b>Remover esta faixa</b>. O selo da linha diz se a faixa está <b>LIGADA</b> ou
<b>PARADA</b>. Enquanto o equipamento tem mudanças gravadas que ainda esperam o APLICAR, ele não diz quais: cada
linha diz então o que está gravado (GRAVADA LIGADA ou GRAVADA PARADA), e a faixa mudada por aqui diz também
PENDENTE, até o APLICAR. Os campos de uma faixa:</p>
<ul>
<li><b>Placa de rede</b>: a interface do equipamento que atende aquela rede, como <i>em0</i>; uma faixa por
placa.</li>
<li><b>Rede</b> e <b>Máscara</b>: a rede servida, como 192.168.10.0 com 255.255.255.0.</li>
<li><b>Primeiro endereço</b> e <b>Último endereço</b>: o intervalo que pode ser entregue. Deixe fora dele os
endereços fixos (servidores, impressoras, o próprio equipamento).</li>
<li><b>Caminho padrão</b> (gateway): por onde as máquinas saem da rede; normalmente o endereço do equipamento
nessa placa.</li>
<li><b>DNS principal</b> e <b>DNS reserva</b>: os servidores de nomes entregues às máquinas.</li>
<li><b>Domínio</b>: o domínio de busca das máquinas, como <i>empresa.local</i>.</li>
<li><b>Servidor de hora</b> (NTP): opcional; as máquinas acertam o relógio por ele.</li>
<li><b>Comentário</b> e <b>Entregar endereços nesta faixa</b>: uma nota sua, e se a faixa está valendo.</li>
</ul>

<h3 style="color:%CIANO%">Reservas fixas</h3>
<p>Uma reserva liga um endereço físico (MAC, como <i>aa:bb:cc:dd:ee:ff</i>) a um endereço IP: aquela máquina
recebe sempre o mesmo endereço. O endereço reservado deve estar na rede da faixa, mas de preferência fora do
intervalo entregue, para não ser dado a outra máquina. <b>ADICIONAR_RESERVA</b> cria uma, com o nome da máquina, a
placa (opcional) e um comentário. Os botões de cada linha: <b>Desligar esta reserva</b> (numa reserva parada,
<b>Ligar esta reserva</b>), <b>Editar esta reserva</b> e <b>Remover esta reserva</b>. O selo da linha diz se a
reserva <b>VALE</b> ou está <b>PARADA</b>; com mudanças esperando o APLICAR, diz o que está gravado, e a reserva
mudada por aqui diz também PENDENTE, como nas faixas.</p>

<h3 style="color:%CIANO%">Em uso</h3>
<p>Quem está com endereço entregue agora: o endereço, o endereço físico, a máquina, desde quando, até quando e a
situação, com quanto de cada faixa já está ocupado. <b>ATUALIZAR</b> lê a lista de novo. Uma reserva só aparece
aqui quando a máquina pede o endereço.</p>

<h3 style="color:%CIANO%">Tempo de aluguel</h3>
<p>Por quanto tempo, em segundos, a máquina pode usar o endereço antes de renová-lo; 0 na faixa usa o tempo
geral. Redes com visitantes pedem tempos curtos (uma hora); redes fixas aguentam tempos longos (um dia ou mais).</p>

<h3 style="color:%CIANO%">Opções gerais</h3>
<p><b>Entregar endereços</b> liga ou desliga a entrega como um todo; os tempos de aluguel <b>padrão</b> e
<b>máximo</b> valem para as faixas sem tempo próprio; o <b>destino do registro</b> é onde o serviço anota o que
faz (syslog). <b>SALVAR_OPÇÕES</b> guarda; depois, APLICAR.</p>

<h3 style="color:%CIANO%">Modo autoritativo</h3>
<p>No modo autoritativo (<b>Ser o dono da rede</b>, nas opções gerais), o servidor se declara o dono da rede e recusa na hora os pedidos de endereços que não são
dela, o que acelera a troca de rede dos notebooks. Deixe-o ligado quando este for o único servidor DHCP da rede;
<b>nunca</b> ligue dois servidores autoritativos na mesma rede.</p>
)HTML";

// ---------------------------------------------------------------- Arquivos (SMB)
const char* const htmlArquivos = R"HTML(
<p>O servidor de arquivos compartilha pastas do equipamento com computadores Windows, macOS e Linux pelo protocolo
SMB. A tela tem três abas: <b>Compartilhamentos</b>, <b>Contas</b> e <b>Configuração</b>. O que se salva em
qualquer uma delas só passa a valer depois de <b>APLICAR</b>.</p>

<h3 style="color:%CIANO%">Compartilhamentos</h3>
<p><b>ADICIONAR_PASTA</b> compartilha uma pasta; os botões de cada linha são <b>Editar este
compartilhamento</b> e <b>Remover este compartilhamento</b>. Cada compartilhamento
tem o nome na rede, a pasta, um comentário, quem pode entrar, quem pode gravar e quem só lê (contas ou
<i>@grupo</i>), as máquinas permitidas e barradas, as permissões dos arquivos e pastas criados, a conta e o grupo
com que se grava, se aparece na lista da rede, se é somente leitura e se aceita visitante sem senha.</p>

<h3 style="color:%CIANO%">Contas</h3>
<p><b>CRIAR_CONTA</b> cria uma conta com senha só para o servidor de arquivos. O selo da linha diz se a conta
está <b>LIBERADA</b> ou <b>BLOQUEADA</b>. Os botões de cada linha, da esquerda para a direita:</p>
<ul>
<li><b>Bloquear esta conta</b> (não entra mais nas pastas), ou, numa conta bloqueada, <b>Liberar esta conta para
entrar nas pastas</b>; a conta e a senha continuam guardadas.</li>
<li><b>Trocar a senha desta conta</b>.</li>
<li><b>Configurar o nome completo desta conta</b>: muda o nome completo.</li>
<li><b>Remover esta conta</b>.</li>
</ul>

<h3 style="color:%CIANO%">Configuração: identificação</h3>
<ul>
<li><b>Grupo de trabalho</b> (workgroup): o grupo em que o equipamento aparece na rede, como
<i>WORKGROUP</i>; use o mesmo dos computadores.</li>
<li><b>Nome na rede</b>: o nome com que o equipamento aparece para os computadores.</li>
<li><b>Prioridade de mestre</b>, de 0 a 255: o peso do equipamento na eleição de quem mantém a lista de máquinas
da rede; vazio usa 20.</li>
<li><b>Descrição</b> (server string): o texto que aparece ao lado do nome do equipamento.</li>
</ul>

<h3 style="color:%CIANO%">Configuração: segurança</h3>
<ul>
<li><b>Como confere a senha</b> (security): <i>por usuário</i>, cada pessoa com a sua senha, é o modo indicado;
<i>por pasta</i> é um modo antigo.</li>
<li><b>Entrar como visitante</b> (map to guest): <i>nunca</i> sempre exige senha; <i>quando o usuário não
existe</i> deixa quem não tem conta entrar como visitante, o que só serve para pastas públicas;
<span style="color:%ATENCAO%"><i>quando a senha está errada</i> abre a porta para qualquer um que erre a
senha</span>.</li>
<li><b>Protocolo mais antigo aceito</b> (min protocol): o ideal é <b>SMB2</b> ou mais novo.
<span style="color:%ATENCAO%">O SMB1 é antigo e tem falhas conhecidas; só o aceite por causa de um aparelho que
não fala outro.</span></li>
<li><b>Máquinas permitidas</b> e <b>Máquinas barradas</b> (hosts allow, hosts deny): redes ou endereços que podem
ou não se conectar, como <i>192.168.1.</i> ou <i>192.168.1.0/24</i>. Vazio em permitidas deixa todas entrar.</li>
<li><b>Placas</b> (interfaces), com <b>Atender só nas placas escolhidas</b>: as placas em que o serviço atende,
como <i>em0 lo0</i>. Prenda o serviço às placas internas para que ele nunca fique exposto à internet.</li>
<li><b>Esconder o que a pessoa não pode abrir</b>: quem entra só vê as pastas e os arquivos que pode abrir.</li>
<li><b>Deixar atalho apontar para fora da pasta</b>: <span style="color:%ATENCAO%">um atalho dentro de uma pasta
compartilhada passa a poder levar para fora dela; um atalho para a raiz entrega o disco inteiro</span>. Deixe
desmarcado.</li>
</ul>

<h3 style="color:%CIANO%">Configuração: registro</h3>
<ul>
<li><b>Detalhe do registro</b> (log level), de 0 a 10: 0 e 1 registram só o essencial; de 3 em diante o registro
cresce rápido e só serve para investigar um problema.</li>
</ul>
<p><b>SALVAR</b> grava a configuração; ela só passa a valer depois de APLICAR.</p>

<h3 style="color:%ATENCAO%">Dica</h3>
<p>Crie as contas do servidor de arquivos antes dos compartilhamentos e dê a cada pasta só as pessoas que
precisam dela. Depois de mudar a configuração, salve, aplique e confira se os computadores ainda conectam.</p>
)HTML";

// ---------------------------------------------------------------- FTP
const char* const htmlFtp = R"HTML(
<p>O servidor FTP permite enviar e baixar arquivos do equipamento com programas de FTP. A tela tem três abas:
<b>Contas</b>, <b>Quem está conectado</b> e <b>Configuração</b>.</p>

<h3 style="color:%CIANO%">Contas e conexões</h3>
<ul>
<li><b>CRIAR_CONTA</b> cria uma conta com senha só para o FTP. O selo da linha diz por onde a conta entra:
<b>SÓ FTP</b>, só pelo FTP, ou <b>FTP+SSH</b>, também pelo SSH, com um terminal no equipamento. Os botões de cada
linha, da esquerda para a direita:
<ul>
<li><b>Ligar o acesso SSH desta conta</b> ou <b>Desligar o acesso SSH desta conta</b>: deixa a conta entrar
também pelo SSH, ou a volta a só FTP.</li>
<li><b>Trocar a senha desta conta</b>.</li>
<li><b>Remover esta conta</b>.</li>
</ul></li>
<li><b>Quem está conectado</b>: cada conexão com a conta, de onde vem, a situação, há quanto tempo está parada e o
arquivo em transferência; o botão da linha, <b>Derrubar esta conexão agora</b>, a derruba na hora. <b>ATUALIZAR</b> lê a lista de novo, <b>QUEM
ENTROU</b> mostra o registro de quem conectou e <b>O QUE FOI MOVIDO</b>, o registro de arquivos baixados e
enviados.</li>
</ul>

<h3 style="color:%CIANO%">Configuração</h3>
<ul>
<li><b>Nome que aparece ao conectar</b> (server name): o texto de apresentação mostrado aos programas.</li>
<li><b>Porta</b>: a porta de controle; o padrão é 21.</li>
<li><b>Máximo de conexões</b> (max clients): quantas conexões podem estar abertas ao mesmo tempo.</li>
<li><b>Máximo de processos</b> (max instances): quantos processos do servidor podem existir ao mesmo tempo;
limita o estrago de uma enxurrada de conexões.</li>
<li><b>Primeira</b> e <b>Última porta de transferência</b> (portas passivas): a faixa usada para as transferências
no modo passivo, como 49152 a 50000. Essa faixa precisa estar liberada no firewall.</li>
<li><b>Endereço visto de fora</b> (masquerade address): o endereço público que o servidor anuncia quando está
atrás de NAT; sem ele, clientes de fora não conseguem transferir no modo passivo.</li>
<li><b>Permissão dos arquivos novos</b> (umask): as permissões retiradas dos arquivos enviados; <i>022</i> deixa
os arquivos legíveis por todos e graváveis só pelo dono.</li>
<li><b>Derrubar parado após</b> (tempo ocioso), em segundos: desconecta quem não faz nada; 0 nunca desconecta.</li>
<li><b>Pasta que cada conta enxerga</b> (default root): com <i>~</i>, cada conta fica presa na própria pasta;
com um caminho, todas as contas passam a enxergar aquele lugar.</li>
<li><b>Deixar a conta root entrar pelo FTP</b> (root login): deixe desligado; a senha do FTP trafega legível e a
do root dá acesso a tudo.</li>
<li><b>Deixar sobrescrever arquivo existente</b>: um envio com o mesmo nome troca o arquivo que já estava lá.</li>
<li><b>Atender também em IPv6</b>: o servidor aceita conexões também por endereços IPv6.</li>
</ul>
<p><b>SALVAR</b> grava a configuração; ela só passa a valer depois de <b>APLICAR</b>. <b>REESCREVER</b> refaz a
configuração do zero; use quando o serviço não sobe.</p>

<h3 style="color:%CIANO%">Dica</h3>
<p>O FTP comum envia a senha sem criptografia. Use-o só na rede interna ou por uma VPN, e dê a cada conta a menor
pasta possível.</p>
)HTML";

// ---------------------------------------------------------------- Web
const char* const htmlWeb = R"HTML(
<p>O servidor web hospeda sites no equipamento, <b>ao lado do painel Quorvalen</b>, o painel web do próprio
equipamento, que em algumas instalações é servido por este mesmo servidor. Cada site é um <b>host virtual</b>: o
servidor olha o endereço que o navegador pediu e entrega a pasta certa.</p>

<h3 style="color:%CIANO%">Campos de um site</h3>
<p><b>ADICIONAR_SITE</b>, na aba Sites, cria um site. Os botões de cada linha: <b>Desligar este site</b>
(num site fora do ar, <b>Ligar este site</b>), <b>Editar este site</b> e <b>Remover este site</b>. O selo da linha diz se o site está <b>NO AR</b> ou <b>FORA</b>. Enquanto o equipamento tem mudanças gravadas que
ainda esperam o <b>APLICAR</b>, ele não diz quais: cada linha diz então o que está gravado (GRAVADO NO AR ou
GRAVADO FORA), e o site gravado, ligado ou desligado por aqui diz também PENDENTE, até o APLICAR.</p>
<ul>
<li><b>Endereço do site</b> (ServerName): o nome principal, como <i>intranet.empresa.com.br</i>. Esse nome
precisa apontar para o equipamento no DNS.</li>
<li><b>Outros endereços</b> (ServerAlias): outros nomes do mesmo site, separados por espaço, como
<i>www.intranet.empresa.com.br</i>.</li>
<li><b>Pasta do site</b> (DocumentRoot): a pasta com os arquivos do site; ela é criada ao aplicar, se ainda não
existir.</li>
<li><b>Porta</b>: normalmente 80. Não use a porta do painel Quorvalen.</li>
<li><b>Rodar PHP neste site</b>: liga a execução de páginas PHP.</li>
<li><b>Regras por pasta</b> (AllowOverride): permite que arquivos <i>.htaccess</i> dentro da pasta mudem a
configuração; muitos sistemas prontos precisam disso, mas sites simples não.</li>
<li><b>Site no ar</b>: desligado, o site continua guardado, mas não é servido.</li>
<li><b>Comentário</b>: só para você lembrar do que é o site.</li>
</ul>

<h3 style="color:%CIANO%">Exemplo</h3>
<p>Para uma intranet: endereço <i>intranet.empresa.local</i>, porta 80, pasta <i>/usr/local/www/intranet</i>, PHP
ligado. Crie no DNS local um registro A de <i>intranet.empresa.local</i> para o endereço do equipamento; depois
teste, aplique e abra o endereço no navegador.</p>

<h3 style="color:%CIANO%">Opções gerais</h3>
<p>Valem para todos os sites: <b>Servir os sites configurados aqui</b> (desmarcado, os sites saem do ar e o
painel continua), o e-mail do administrador e o nome do servidor que aparecem nas páginas de erro, o tempo limite
de uma conexão, a versão informada a quem acessa, reusar a conexão e assinar as páginas de erro com o nome do
servidor. <b>SALVAR_OPÇÕES</b> guarda. Mude com calma: um erro aqui derruba todos os sites de uma vez, e talvez o
painel junto.</p>

<h3 style="color:%CIANO%">Botões</h3>
<ul>
<li><b>Ligar e desligar</b> um site (botão da linha): tira o site do ar sem apagá-lo.</li>
<li><b>TESTAR</b>: confere a configuração sem mexer no servidor. Teste sempre antes de aplicar.</li>
<li><b>APLICAR</b>: escreve a configuração e recarrega o servidor sem derrubar quem está navegando. As mudanças
salvas só passam a valer depois dele.</li>
<li><b>REINICIAR</b>: para e sobe o servidor de novo; quem estiver navegando perde a conexão. Parar o servidor
pode derrubar o painel de quem o usa pelo navegador.</li>
</ul>
)HTML";

// ---------------------------------------------------------------- MariaDB
const char* const htmlMariaDb = R"HTML(
<p>Estas opções ajustam o servidor MariaDB ao equipamento. Os valores padrão servem para começar; mude um de cada
vez e observe o efeito. Cada campo da tela aparece aqui pelo nome que tem na tela, com a chave da configuração do
servidor entre parênteses; a mesma chave aparece na dica do campo, ao parar o ponteiro sobre ele.</p>

<h3 style="color:%CIANO%">Rede e conexões</h3>
<ul>
<li><b>Quem alcança o banco</b> (bind_address): o endereço em que o servidor escuta. <i>só este equipamento
(127.0.0.1)</i> aceita só programas do próprio equipamento; <i>outras máquinas também (0.0.0.0)</i> aceita a rede
inteira.
<span style="color:%ATENCAO%">Abra para a rede só se outras máquinas precisarem, e proteja a porta 3306 no
firewall.</span></li>
<li><b>Máximo de conexões</b> (max_connections): quantas conexões simultâneas; cada uma consome memória.</li>
<li><b>Pacote máximo (MB)</b> (max_allowed_packet): o maior comando ou registro aceito de uma vez; aumente se
gravar arquivos grandes no banco.</li>
</ul>

<h3 style="color:%CIANO%">Memória</h3>
<ul>
<li><b>Memória para dados (MB)</b> (innodb_buffer_pool_size): o cache das tabelas InnoDB, a opção mais importante.
Num equipamento dedicado ao banco, algo entre 50% e 70% da memória.</li>
<li><b>Memória de índice (MB)</b> (key_buffer_size): o cache dos índices MyISAM; pequeno se quase tudo for
InnoDB.</li>
<li><b>Tabelas abertas</b> (table_open_cache) e <b>Cache de conexões</b> (thread_cache_size): quantas tabelas
abertas e linhas de execução ficam prontas para reuso.</li>
<li><b>Ordenação (KB)</b> (sort_buffer_size): memória de cada ordenação, <b>por conexão</b>; valores grandes
multiplicam o consumo.</li>
<li><b>Tabela temporária (MB)</b> (tmp_table_size): até que tamanho uma tabela temporária fica em memória antes de
ir para o disco.</li>
<li><b>Cache de consultas</b> (query_cache_type) e <b>Cache de consultas (MB)</b> (query_cache_size): guardam
resultados de consultas. Ajuda pouco e atrapalha com muitas escritas; em geral, deixe desligado.</li>
</ul>

<h3 style="color:%CIANO%">Registros</h3>
<ul>
<li><b>Registrar TODA consulta</b> (general_log): registra todos os comandos.
<span style="color:%ATENCAO%">Cresce muito rápido; ligue só para investigar e desligue em seguida.</span></li>
<li><b>Registrar as consultas lentas</b> (slow_query_log) e <b>Lenta a partir de (s)</b> (long_query_time):
registram as consultas que demoram mais que o tempo dado, em segundos; ótimo para achar o que deixa o sistema
lento.</li>
</ul>

<h3 style="color:%ATENCAO%">Dica geral</h3>
<p>Somadas, a memória para dados e a de cada conexão não podem passar da memória do equipamento, senão ele
começa a usar o disco como memória e tudo fica lento. Reinicie o serviço para aplicar as mudanças.</p>
)HTML";

// ---------------------------------------------------------------- PostgreSQL
const char* const htmlPostgre = R"HTML(
<p>Estas opções ajustam o servidor PostgreSQL ao equipamento. Mude um valor de cada vez e observe o efeito. Cada
opção aparece na tela pelo nome abaixo; entre parênteses, a chave de configuração do PostgreSQL.</p>

<h3 style="color:%MAGENTA%">Conexões</h3>
<ul>
<li><b>Quem alcança o banco</b> (listen_addresses): <i>só este equipamento</i> (localhost) aceita só o próprio
equipamento; <i>qualquer máquina (*)</i> aceita todas as placas.
<span style="color:%ATENCAO%">O acesso remoto também depende das regras de autenticação do servidor e da porta
5432 no firewall.</span></li>
<li><b>Máximo de conexões</b> (max_connections): quantas conexões simultâneas. Cada conexão é um processo;
centenas delas pedem um agregador de conexões.</li>
</ul>

<h3 style="color:%MAGENTA%">Memória</h3>
<ul>
<li><b>Memória compartilhada (MB)</b> (shared_buffers): o cache compartilhado; cerca de 25% da memória é o ponto
de partida.</li>
<li><b>Memória por operação (MB)</b> (work_mem): memória de cada ordenação ou junção, <b>por operação</b>; uma
consulta pode usar várias vezes esse valor.</li>
<li><b>Memória de manutenção (MB)</b> (maintenance_work_mem): memória de VACUUM, criação de índices e
restaurações; pode ser bem maior que a memória por operação.</li>
<li><b>Cache estimado do sistema (MB)</b> (effective_cache_size): uma estimativa de quanto o sistema guarda em
cache (entre 50% e 75% da memória). Não reserva nada; só orienta o planejador de consultas.</li>
<li><b>Buffers de WAL (MB)</b> (wal_buffers): memória do registro de transações; -1 deixa o servidor
calcular.</li>
</ul>

<h3 style="color:%MAGENTA%">Registros</h3>
<ul>
<li><b>Registrar comandos</b> (log_statement): <i>nenhum</i> (none), <i>só os que mudam estrutura</i> (ddl),
<i>os que mudam dados e estrutura</i> (mod) ou <i>todos</i> (all). <span style="color:%ATENCAO%">Com todos, o
registro cresce depressa e pode guardar dados sensíveis.</span></li>
<li><b>Registrar acima de (ms)</b> (log_min_duration_statement): registra os comandos que demoram mais que o
valor, em milissegundos; -1 desliga.</li>
</ul>

<h3 style="color:%ATENCAO%">Dica geral</h3>
<p>Algumas opções, como a memória compartilhada e o máximo de conexões, só valem depois de reiniciar o serviço;
as de registro valem ao recarregar. Mantenha o VACUUM automático ligado.</p>
)HTML";

// ---------------------------------------------------------------- Firebird
const char* const htmlFirebird = R"HTML(
<p>O Firebird roda em um de três modos, que mudam a forma como ele atende as conexões. O <b>modo do servidor</b>
(ServerMode) se escolhe nas opções do servidor; mudar exige reiniciar o serviço.</p>

<h3 style="color:%OK%">Super Server (recomendado)</h3>
<ul>
<li><b>Como funciona</b>: um só processo atende todas as conexões, com um cache compartilhado.</li>
<li><b>Vantagens</b>: usa pouca memória e aproveita o cache entre usuários; a partir da versão 3 usa vários
processadores.</li>
<li><b>Desvantagens</b>: se o processo cair, todas as conexões caem juntas.</li>
<li><b>Uso ideal</b>: a maioria dos casos, de poucas a muitas dezenas de conexões.</li>
</ul>

<h3 style="color:%OK%">Classic Server</h3>
<ul>
<li><b>Como funciona</b>: um processo para cada conexão, cada um com o seu cache.</li>
<li><b>Vantagens</b>: a falha de uma conexão não derruba as outras; escala bem em máquinas com muitos
processadores.</li>
<li><b>Desvantagens</b>: gasta mais memória, e o cache não é compartilhado.</li>
<li><b>Uso ideal</b>: muitos processadores e muitas conexões independentes.</li>
</ul>

<h3 style="color:%ATENCAO%">Super Classic (avançado)</h3>
<ul>
<li><b>Como funciona</b>: um só processo com uma linha de execução por conexão e cache por conexão.</li>
<li><b>Vantagens</b>: usa vários processadores com menos memória que o Classic.</li>
<li><b>Desvantagens</b>: se o processo cair, todas as conexões caem; exige ajuste fino.</li>
<li><b>Uso ideal</b>: quem já conhece o Firebird e mediu o ganho.</li>
</ul>

<h3 style="color:%OK%">Regra prática</h3>
<p>Até umas 50 conexões, Super Server. Muito além disso, em máquina com muitos processadores, considere o
Classic.</p>

<h3 style="color:%OK%">Conexões, cache e caminho</h3>
<ul>
<li><b>Porta do serviço</b> (RemoteServicePort): onde o servidor atende, 3050 por padrão.</li>
<li><b>Máximo de conexões</b> (MaxConnections): quantas ficam abertas ao mesmo tempo.</li>
<li><b>Páginas de cache</b> (DefaultDbCachePages): medido em páginas do banco; mais páginas, menos leitura de
disco, mais memória.</li>
<li><b>Bloco temporário (bytes)</b> (TempBlockSize): o tamanho dos blocos de memória das ordenações.</li>
<li>O arquivo <i>.fdb</i> de cada banco deve ficar num disco local do equipamento, nunca numa pasta de rede.
Prefira apelidos (aliases) a caminhos completos nos programas.</li>
</ul>

<h3 style="color:%PERIGO%">Segurança</h3>
<ul>
<li><span style="color:%PERIGO%">Troque a senha do SYSDBA logo após instalar.</span></li>
<li>Não exponha a porta 3050 à internet; libere-a no firewall só para a rede interna.</li>
<li>Crie um usuário para cada programa em vez de usar o SYSDBA no dia a dia.</li>
<li><b>Cifrar a conversa na rede</b> (WireCrypt): desligado, senha e dados andam em texto claro; <i>sempre</i>
recusa quem não cifra.</li>
<li><b>Autenticação aceita</b> (AuthServer): os métodos de senha aceitos, como <i>Srp256</i>.</li>
</ul>

<h3 style="color:%ATENCAO%">Dica geral</h3>
<p>Faça cópias com a ferramenta do próprio Firebird, nunca copiando o arquivo com o banco em uso: a cópia do
arquivo aberto pode sair corrompida.</p>
)HTML";

// ---------------------------------------------------------------- Virtualização
const char* const htmlVm = R"HTML(
<p>Uma <b>máquina virtual</b> é um computador completo simulado dentro do equipamento, com processadores, memória,
discos e placas de rede próprios, rodando o seu próprio sistema operacional.</p>

<h3 style="color:%CIANO%">Aba Máquinas</h3>
<ul>
<li><b>CAPACIDADE</b>: o que o equipamento tem e o que as máquinas já pedem de processadores e memória.</li>
<li><b>IMAGENS</b>: as imagens de instalação (ISO) guardadas no equipamento; instala uma a partir de um caminho
no equipamento ou remove uma.</li>
<li><b>CRIAR_MÁQUINA</b>: nome, sistema que vai rodar, processadores, memória, disco, rede, imagem de instalação e
tela remota. O disco nasce vazio.</li>
<li><b>ORDEM_DE_ARRANQUE</b>: quais máquinas ligam sozinhas quando o equipamento arranca, em que ordem e com que
atraso entre uma e outra.</li>
</ul>
<p>A lista mostra cada <b>MÁQUINA</b> (com o selo <b>TELA</b> quando a tela remota está ligada), a
<b>SITUAÇÃO</b>, os <b>PROCESSADORES</b>, a <b>MEMÓRIA</b> e se ela <b>LIGA SOZINHA</b> no boot.</p>

<h3 style="color:%CIANO%">Ações da máquina</h3>
<p>Os botões de cada linha, da esquerda para a direita:</p>
<ul>
<li><b>Iniciar</b> (máquina parada): dá a partida na máquina.</li>
<li><b>Desligar esta máquina</b> (máquina ligada; as duas barras): pede ao sistema da máquina que se desligue; ele
fecha os programas e grava o que estava aberto, como no botão de energia.</li>
<li><b>Reiniciar esta máquina</b> (máquina ligada): desliga e liga de novo.</li>
<li><b>Cortar energia</b> (máquina ligada): corta a energia na hora, como puxar o cabo da tomada.
<span style="color:%ATENCAO%">Tudo o que não foi gravado se perde; use só quando a máquina não responde.</span></li>
<li><b>Ver os detalhes desta máquina</b>: a configuração da máquina e, ligada, o uso de processador e memória
agora.</li>
<li><b>Retratos desta máquina</b>: tira, restaura e apaga retratos (snapshots) da máquina inteira, discos e
configuração. <span style="color:%ATENCAO%">Restaurar descarta tudo o que mudou depois do retrato.</span></li>
<li><b>Arranque automático desta máquina no boot</b> (o botão com o símbolo de energia): se a máquina liga
sozinha no boot do equipamento. Não confunda com o triângulo, que em todas as telas liga uma coisa agora, nem com
as duas barras, que a desligam.</li>
</ul>
<p>Com a máquina parada também aparecem:</p>
<ul>
<li><b>Configurar os discos e placas desta máquina</b> (veja abaixo).</li>
<li><b>Editar esta máquina</b>: processadores, memória e tela remota.</li>
<li><b>Instalar um sistema nesta máquina</b>: liga a máquina arrancando por uma imagem de instalação, como um
computador que arranca por um pendrive. <span style="color:%ATENCAO%">Numa máquina que já tem sistema, o instalador
pode apagar o disco.</span></li>
<li><b>Clonar esta máquina</b>, <b>Renomear esta máquina</b> e <b>Remover esta máquina</b>: criam uma cópia,
trocam o nome ou apagam a máquina (com a opção de preservar os discos).</li>
</ul>

<h3 style="color:%CIANO%">Discos e placas (Configurar)</h3>
<ul>
<li><b>Discos</b>: acrescentar, aumentar, trocar o tipo, remover, ou importar um disco de outro hipervisor. Tipos:
<i>virtio-blk</i> é o mais rápido (Linux e FreeBSD); <i>ahci-hd</i> funciona com qualquer sistema, inclusive
Windows; <i>nvme</i> é rápido, mas exige sistema recente. Um disco só cresce, nunca diminui.</li>
<li><b>Leitor de imagem</b> (CD/DVD): pôr, trocar ou tirar a imagem do leitor. Tire-a depois de instalar.</li>
<li><b>Placas de rede</b>: acrescentar, mudar a rede ou o tipo, remover. <i>virtio-net</i> é a mais rápida,
<i>e1000</i> a mais compatível com sistemas antigos.</li>
</ul>
<p>As mudanças de hardware só valem depois de desligar e ligar a máquina.</p>

<h3 style="color:%CIANO%">Aba Redes virtuais</h3>
<p>Cada placa de uma máquina se liga a uma rede virtual. <b>CRIAR_REDE</b> cria uma: ligada a uma placa do
equipamento, as máquinas ficam na mesma rede da empresa; com NAT, ficam numa rede só delas e saem pelo
equipamento. A lista mostra <b>REDE</b>, <b>TIPO</b>, <b>PLACA</b>, <b>FAIXA</b> e se ela <b>SAI PELO
EQUIPAMENTO</b>; o botão da linha, <b>Remover esta rede</b>, apaga a rede.</p>

<h3 style="color:%ATENCAO%">Quando algo não funciona</h3>
<ul>
<li>Não dá partida: confira se a máquina tem disco e se a imagem de instalação está no leitor.</li>
<li>Windows sem disco na instalação: use o tipo <i>ahci-hd</i>, ou carregue os drivers VirtIO.</li>
<li>Sem rede: confira a rede da placa e se essa rede ainda existe.</li>
<li>Não sobe por falta de memória: veja em CAPACIDADE quanto as máquinas já pedem.</li>
<li>A tela da máquina só se vê pelo painel web; daqui, este programa liga ou desliga a tela remota.</li>
</ul>
)HTML";

// ---------------------------------------------------------------- Watchdog
const char* const htmlWatchdog = R"HTML(
<p>O <b>watchdog</b> vigia um alvo e age sozinho quando ele deixa de responder. <b>NOVO MONITOR</b> cria um
monitor; nele você informa o <b>alvo</b> (um endereço IP ou um nome), <b>como testar</b> (ICMP, que é o ping; TCP,
que tenta abrir uma porta; HTTP ou HTTPS, que pedem uma página) e a <b>porta</b>, obrigatória no TCP e que por
padrão é 80 para HTTP e 443 para HTTPS; o <b>intervalo</b> entre testes, em minutos; e quantas <b>falhas
seguidas</b> são aceitas antes de agir, o que evita alarmes por uma perda isolada. A <b>ação</b> pode ser só
registrar no log, reiniciar a rede ou reiniciar o sistema inteiro, e é disparada uma única vez por queda: enquanto o
alvo continuar fora, ela não se repete, e o monitor se rearma quando o alvo volta. Em cada linha, <b>Testar</b>
testa o alvo <b>agora</b>, sem esperar o intervalo, sem gravar nada e sem disparar a ação, para você conferir se
o alvo e o protocolo estão certos (<b>Testar o alvo agora, sem gravar nada</b>); <b>Ligar este monitor</b> ou
<b>Desligar este monitor</b> põe o monitor para vigiar ou o deixa parado; <b>Editar este monitor</b> e
<b>Remover este monitor</b> mudam ou apagam o monitor. Um monitor ligado cuja ação reinicia alguma coisa traz o
selo REINICIA A REDE ou REINICIA A MÁQUINA. O selo do estado diz se o monitor está OK, SEM TESTE ainda,
DESLIGADO ou com o alvo FALHANDO.</p>
)HTML";

// ---------------------------------------------------------------- PPPoE servidor
const char* const htmlPppServidor = R"HTML(
<p>O servidor PPPoE deixa os clientes discarem para o equipamento com usuário e senha, como num provedor de
internet. Cada cliente recebe um endereço e passa pelas regras do equipamento. As abas: <b>Servidores</b>,
<b>Perfis</b>, <b>Usuários</b>, <b>Pool IP</b> (as faixas de endereços entregues) e <b>Conexões</b> (quem está
conectado agora).</p>

<h3 style="color:%CIANO%">Identificação</h3>
<p><b>ADICIONAR_SERVIDOR</b> põe um servidor para ouvir numa placa. O selo da linha diz se ele está
<b>LIGADO</b> ou <b>PARADO</b>; os botões de cada linha: <b>Desligar este servidor</b> (ou <b>Ligar este
servidor</b>), <b>Reiniciar este servidor</b> (aplica a configuração e reinicia), <b>Editar este servidor</b>,
<b>Remover este servidor</b> e <b>Apagar os arquivos do servidor no equipamento</b>, para quando ele não sobe e a
configuração está corrompida.</p>
<ul>
<li><b>Placa de rede</b>: a placa (ou VLAN) em que os clientes estão ligados.</li>
<li><b>Nome do serviço</b>: o serviço anunciado, como <i>Quorvalen-Internet</i>; alguns clientes só aceitam um
servidor com o nome configurado neles. Vazio atende qualquer um.</li>
<li><b>Nome do concentrador</b> (AC name): o nome deste servidor, como <i>Quorvalen-Corp</i>; ajuda a
reconhecê-lo quando há mais de um na rede.</li>
</ul>

<h3 style="color:%CIANO%">Limites e portas</h3>
<ul>
<li><b>Máximo de conexões</b>: quantos clientes podem estar conectados ao mesmo tempo.</li>
<li><b>Porta de console</b>: a porta local de administração do serviço; vazia, fica desligada. Não a exponha na
rede.</li>
<li><b>MTU</b> e <b>MRU</b>: o tamanho máximo dos pacotes; no PPPoE o normal é 1492 (1500 menos o cabeçalho), ou
menos.</li>
<li><b>Verificar a cada</b> (keepalive), em segundos: de quanto em quanto tempo o servidor confere se o cliente
ainda está lá, para derrubar a sessão de quem sumiu.</li>
</ul>

<h3 style="color:%CIANO%">Perfil e DNS</h3>
<p>O <b>perfil padrão</b> define o endereço local, o conjunto de endereços entregues e os limites de cada
sessão. O <b>DNS principal</b> e o <b>DNS reserva</b> são entregues aos clientes ao conectar.</p>

<h3 style="color:%CIANO%">Perfis, usuários, endereços e conexões</h3>
<ul>
<li><b>ADICIONAR_PERFIL</b>, na aba Perfis: a faixa, o endereço daqui, o DNS, a velocidade e os tempos de cada
sessão.</li>
<li><b>ADICIONAR_USUÁRIO</b>, na aba Usuários: o usuário e a senha de quem disca, o perfil, um endereço fixo
opcional e um comentário; cada usuário pode ser bloqueado ou liberado, e o selo da linha diz se está
<b>BLOQUEADO</b> ou <b>LIBERADO</b>.</li>
<li><b>ADICIONAR_FAIXA</b>, na aba Pool IP: uma faixa de endereços entregues aos clientes.</li>
<li>Os botões de cada linha editam e removem: <b>Editar este perfil</b> e <b>Remover este perfil</b>,
<b>Editar este usuário</b> e <b>Remover este usuário</b>, <b>Editar esta faixa</b> e <b>Remover esta
faixa</b>.</li>
<li>Na aba Conexões, <b>ATUALIZAR</b> lê de novo quem está conectado; o botão de cada linha, <b>Derrubar esta
conexão</b>, derruba a conexão.</li>
</ul>

<h3 style="color:%CIANO%">Métodos de autenticação</h3>
<ul>
<li><b>Aceitar PAP</b>: <span style="color:%ATENCAO%">envia a senha sem proteção; evite</span>.</li>
<li><b>Aceitar CHAP</b> e <b>Aceitar MS-CHAP</b>: a senha não trafega; marque os que os seus clientes usam.</li>
</ul>
<p>Sem nenhum método marcado, o servidor não confere senha nenhuma.</p>

<h3 style="color:%CIANO%">Opções avançadas</h3>
<ul>
<li><b>Responder por quem conecta</b> (proxy ARP): faz os clientes parecerem estar na rede local; útil quando
recebem endereços dela.</li>
<li><b>Ajustar o tamanho dos pacotes</b> (correção do TCP MSS): ajusta os segmentos TCP à MTU menor do PPPoE e
evita sites que não abrem. Deixe ligado.</li>
<li><b>Uma conexão por usuário</b>: derruba a sessão antiga quando o mesmo usuário conecta de novo.
<span style="color:%ATENCAO%">Evita que uma senha seja usada em vários lugares ao mesmo tempo.</span></li>
<li><b>Servidor ligado</b>: desligado, o servidor continua cadastrado, mas não atende.</li>
</ul>
)HTML";

// ---------------------------------------------------------------- Controle de banda
const char* const htmlBanda = R"HTML(
<p>Cada <b>fila</b> limita a velocidade de quem ela pega: um endereço IPv4, uma rede (endereço, "/" e o tamanho do
prefixo), <i>any</i> para todo mundo, ou os pacotes com uma <b>marca</b> posta por uma regra de mangle. Cada fila
tem dois máximos, um de <b>subida</b> (o que sai) e um de <b>descida</b> (o que chega), escritos como <i>512k</i>,
<i>10M</i> ou <i>1G</i>. As filas formam uma lista em ordem: o pacote para na <b>primeira</b> que casa com ele, e
as de baixo nem o veem.</p>

<h3 style="color:%CIANO%">A tabela</h3>
<ul>
<li><b>#</b>: a posição da fila e, depois dela, os números das duas regras do equipamento que a carregam (subida e
descida). Um “!” logo depois dos números (como em <i>5040/5041!</i>) quer dizer que a fila ainda não está valendo
no equipamento: <b>REAPLICAR TUDO</b> a põe para valer.</li>
<li><b>NOME</b>: o nome da fila. Um “*” depois do nome quer dizer que ela tem banda garantida ou rajada gravadas: o
equipamento guarda esses campos mas <b>não</b> os aplica; quem manda é o máximo de subida e de descida.</li>
<li><b>ALVO</b>: quem a fila limita (<i>qualquer endereço</i> para <i>any</i>), com a marca de pacote, se houver.</li>
<li><b>SUBIDA</b> e <b>DESCIDA</b>: os máximos; <b>PRIOR.</b>: a prioridade, de 1 (a mais alta) a 8 (a mais
baixa); <b>TIPO</b>: o tipo de fila de cada sentido.</li>
</ul>
<p>Uma fila desligada aparece apagada. Os botões de cada linha: <b>Subir esta fila na ordem</b> e <b>Descer esta
fila na ordem</b> mudam quem pega o pacote primeiro; <b>Ver os detalhes do tráfego desta fila</b> mostra quanto
passou por ela desde que foi aplicada (é um total, não a velocidade de agora; zero byte numa fila ligada quer dizer
que nada casou com ela, ou que uma fila acima pegou o tráfego antes); <b>Desligar esta fila</b> (ou <b>Ligar esta
fila</b>), <b>Editar esta fila</b> e <b>Remover esta fila</b>, que tira o limite do alvo.</p>

<h3 style="color:%CIANO%">Os botões</h3>
<p><b>NOVA FILA</b> abre o editor de uma fila nova. Gravar uma fila já a aplica no equipamento. <b>REAPLICAR
TUDO</b> recria todas as filas ligadas de uma vez e reagenda o reinício automático: serve depois de uma falha, ou
se algo foi mexido por fora. Quem estiver acima do limite sente na hora — as conexões não caem, mas ficam mais
lentas.</p>
)HTML";

// ---------------------------------------------------------------- L2TP servidor
const char* const htmlL2tpServidor = R"HTML(
<p>O servidor L2TP recebe conexões de acesso remoto (VPN) de computadores e celulares, com usuário e senha.
Somado ao IPsec, o tráfego viaja criptografado. As abas: <b>Configuração</b>, <b>Perfis</b>, <b>Usuários</b>, <b>Pool IP</b> (as faixas de endereços
entregues) e <b>Conexões</b> (quem está conectado agora).
Na configuração, <b>Servidor ligado</b> e <b>Subir junto com o equipamento</b> dizem se ele atende agora e
depois de um reinício; <b>SALVAR</b> grava tudo, <b>APLICAR AGORA</b> regrava os arquivos do serviço e recarrega
(derruba quem está conectado), e o botão INICIAR SERVIDOR (PARAR SERVIDOR, com ele no ar) liga ou desliga o
serviço na hora.</p>

<h3 style="color:%CIANO%">Perfis, usuários, endereços e conexões</h3>
<p>Como no servidor PPPoE: <b>ADICIONAR_PERFIL</b>, <b>ADICIONAR_USUÁRIO</b> e <b>ADICIONAR_FAIXA</b> cadastram
perfis, usuários e faixas de endereços, com os mesmos botões de cada linha (<b>Editar este perfil</b>,
<b>Remover este perfil</b>, <b>Editar este usuário</b>, <b>Remover este usuário</b>, <b>Editar esta faixa</b>,
<b>Remover esta faixa</b>) e o selo <b>BLOQUEADO</b> ou <b>LIBERADO</b> de cada usuário; na aba Conexões,
<b>ATUALIZAR</b> lê de novo quem está conectado (a lista é só para ver: para derrubar alguém, bloqueie o usuário
e reinicie o servidor), e <b>LIBERAR</b> solta túneis que ficaram presos de uma execução anterior do serviço.</p>

<h3 style="color:%MAGENTA%">Endereço e porta</h3>
<ul>
<li><b>Endereço de escuta</b>: o endereço do equipamento que recebe as conexões; vazio escuta em todos.</li>
<li><b>Porta</b>: o L2TP usa a porta <b>UDP 1701</b>; com IPsec, libere também UDP 500 e 4500 no firewall.</li>
<li><b>Máximo de conexões ao mesmo tempo</b>: quantos usuários podem estar conectados juntos.</li>
</ul>

<h3 style="color:%CIANO%">Parâmetros do túnel</h3>
<ul>
<li><b>MTU</b> e <b>MRU</b>: o tamanho máximo dos pacotes dentro do túnel; 1400 evita problemas com IPsec.</li>
<li><b>Keepalive</b>: de quanto em quanto tempo, em segundos, o túnel é conferido.</li>
</ul>

<h3 style="color:%CIANO%">Perfil e DNS</h3>
<p>O <b>perfil padrão</b> define os endereços entregues e os limites de cada sessão; o <b>DNS primário</b> e o
<b>DNS secundário</b> são entregues ao cliente ao conectar.</p>

<h3 style="color:%CIANO%">Métodos de autenticação</h3>
<p>PAP, CHAP, MS-CHAP e MS-CHAP v2. Prefira <b>MS-CHAP v2</b>, o que o Windows usa.
<span style="color:%ATENCAO%">PAP envia a senha sem proteção</span> e só é aceitável dentro do IPsec.</p>

<h3 style="color:%CIANO%">Opções avançadas</h3>
<ul>
<li><b>Proxy ARP</b>: faz os clientes parecerem estar na rede local.</li>
<li><b>Corrigir o MSS automaticamente</b>: ajusta os segmentos TCP à MTU menor do túnel.</li>
<li><b>Bit de tamanho no L2TP</b> (length bit): inclui o campo de tamanho nos pacotes L2TP; alguns clientes
exigem.</li>
<li><b>Esconder os AVPs</b> (hidden AVPs): esconde alguns atributos da negociação do túnel.</li>
</ul>

<h3 style="color:%OK%">IPsec com chave compartilhada</h3>
<p>Com <b>Cifrar o túnel com IPsec</b> marcado, o <b>Segredo do IPsec</b> (a chave compartilhada, PSK) é digitado
igual no servidor e em cada cliente. Use uma chave forte, com
<b>pelo menos 16 caracteres sorteados</b>, misturando letras maiúsculas, minúsculas, números e símbolos.
Uma chave tem, por exemplo, esta forma:
<b style="color:%OK%">XXXXXXXX-XXXXXXXX-XXXXXXXX</b> (cada X um caractere sorteado).
<span style="color:%ATENCAO%">Gere a sua própria chave (por exemplo, com um gerenciador de senhas); nunca use uma
chave de exemplo, uma palavra ou uma data.</span></p>
)HTML";

} // namespace

QString aplicarCores(const char* html)
{
    if (!html)
        return QString();
    QString texto = QString::fromUtf8(html);
    const Tema* tema = Tema::instancia();
    texto.replace(QLatin1String("%CIANO%"), tema->ciano().name());
    texto.replace(QLatin1String("%MAGENTA%"), tema->magenta().name());
    texto.replace(QLatin1String("%OK%"), tema->ok().name());
    texto.replace(QLatin1String("%ATENCAO%"), tema->atencao().name());
    texto.replace(QLatin1String("%PERIGO%"), tema->perigo().name());
    return texto;
}

QString tituloZfs() { return QStringLiteral("AJUDA — ZFS NO ZUNA"); }
QString corpoZfs() { return aplicarCores(htmlZfs); }

QString tituloSmart() { return QStringLiteral("AJUDA — S.M.A.R.T."); }
QString corpoSmart() { return aplicarCores(htmlSmart); }

QString tituloDns() { return QStringLiteral("AJUDA — DNS NO ZUNA"); }
QString corpoDns() { return aplicarCores(htmlDns); }

QString tituloFwFiltros() { return QStringLiteral("AJUDA — FIREWALL: FILTROS"); }
QString corpoFwFiltros() { return juntar({htmlFwFiltros, linhaNat, htmlFwNat, linhaMangle, htmlFwMangle}); }

QString tituloFwNat() { return QStringLiteral("AJUDA — FIREWALL: NAT"); }
QString corpoFwNat() { return juntar({htmlFwNat, linhaMangle, htmlFwMangle}); }

QString tituloFwMangle() { return QStringLiteral("AJUDA — FIREWALL: MANGLE"); }
QString corpoFwMangle() { return aplicarCores(htmlFwMangle); }

QString tituloDhcp() { return QStringLiteral("AJUDA — DHCP SERVER"); }
QString corpoDhcp() { return aplicarCores(htmlDhcp); }

QString tituloArquivos() { return QStringLiteral("AJUDA — SERVIDOR DE ARQUIVOS"); }
QString corpoArquivos() { return aplicarCores(htmlArquivos); }

QString tituloFtp() { return QStringLiteral("AJUDA — SERVIDOR FTP"); }
QString corpoFtp() { return aplicarCores(htmlFtp); }

QString tituloWeb() { return QStringLiteral("AJUDA — SERVIDOR WEB"); }
QString corpoWeb() { return aplicarCores(htmlWeb); }

QString tituloMariaDb() { return QStringLiteral("AJUDA — MARIADB"); }
QString corpoMariaDb() { return aplicarCores(htmlMariaDb); }

QString tituloPostgre() { return QStringLiteral("AJUDA — POSTGRESQL"); }
QString corpoPostgre() { return aplicarCores(htmlPostgre); }

QString tituloFirebird() { return QStringLiteral("AJUDA — FIREBIRD"); }
QString corpoFirebird() { return aplicarCores(htmlFirebird); }

QString tituloVm() { return QStringLiteral("AJUDA — VIRTUALIZAÇÃO"); }
QString corpoVm() { return aplicarCores(htmlVm); }

QString tituloWatchdog() { return QStringLiteral("AJUDA — WATCHDOG"); }
QString corpoWatchdog() { return aplicarCores(htmlWatchdog); }

QString tituloPppServidor() { return QStringLiteral("AJUDA — PPP: SERVIDOR"); }
QString corpoPppServidor() { return aplicarCores(htmlPppServidor); }

QString tituloL2tpServidor() { return QStringLiteral("AJUDA — L2TP: SERVIDOR"); }
QString corpoL2tpServidor() { return aplicarCores(htmlL2tpServidor); }

QString tituloBanda() { return QStringLiteral("AJUDA — CONTROLE DE BANDA"); }
QString corpoBanda() { return aplicarCores(htmlBanda); }

} // namespace zuna::ajuda
