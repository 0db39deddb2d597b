# IPv4 checks: pure text functions, one table per function.
zuna_teste(tst_ip_verificacoes FONTES tst_ip_verificacoes.cpp DEPENDE zuna_network)
