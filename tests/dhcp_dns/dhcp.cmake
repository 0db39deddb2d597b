# DHCP: the checks, the requests against the simulated appliance, the screen.
zuna_teste(tst_dhcp_checagens FONTES tst_dhcp_checagens.cpp DEPENDE zuna_dhcp_dns)
if(TARGET zuna_apoio)
  zuna_teste(tst_dhcp_pedidos FONTES tst_dhcp_pedidos.cpp DEPENDE zuna_dhcp_dns zuna_apoio)
endif()
if(TARGET zuna_apoio)
  zuna_teste(tst_tela_dhcp GUI FONTES tst_tela_dhcp.cpp DEPENDE zuna_dhcp_dns zuna_apoio zuna_apoio_gui)
endif()
