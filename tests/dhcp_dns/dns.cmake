# DNS: the checks, the requests against the simulated appliance, the screen.
zuna_teste(tst_dns_checagens FONTES tst_dns_checagens.cpp DEPENDE zuna_dhcp_dns)
if(TARGET zuna_apoio)
  zuna_teste(tst_dns_pedidos FONTES tst_dns_pedidos.cpp DEPENDE zuna_dhcp_dns zuna_apoio)
endif()
if(TARGET zuna_apoio)
  zuna_teste(tst_tela_dns GUI FONTES tst_tela_dns.cpp DEPENDE zuna_dhcp_dns zuna_apoio zuna_apoio_gui)
endif()
