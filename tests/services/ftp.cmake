# FTP server: the rules and readers, the requests against the simulated appliance, the screen.
zuna_teste(tst_ftp_checagens FONTES tst_ftp_checagens.cpp DEPENDE zuna_services)
if(TARGET zuna_apoio)
  zuna_teste(tst_ftp_pedidos FONTES tst_ftp_pedidos.cpp DEPENDE zuna_services zuna_apoio)
  zuna_teste(tst_tela_servidor_ftp GUI FONTES tst_tela_servidor_ftp.cpp DEPENDE zuna_services zuna_apoio zuna_apoio_gui)
endif()
if(TARGET zuna_apoio)
  zuna_teste(tst_tela_ftp_contas_sessoes GUI FONTES tst_tela_ftp_contas_sessoes.cpp
             DEPENDE zuna_services zuna_apoio zuna_apoio_gui)
endif()
