# Themed dialog, help catalogue and help dialog, service state and service panel.
zuna_teste(tst_ajuda FONTES tst_ajuda.cpp DEPENDE zuna_shell)
zuna_teste(tst_servico_estado FONTES tst_servico_estado.cpp DEPENDE zuna_shell)
zuna_teste(tst_dialogo GUI FONTES tst_dialogo.cpp DEPENDE zuna_apoio_gui)
zuna_teste(tst_dialogo_ajuda GUI FONTES tst_dialogo_ajuda.cpp DEPENDE zuna_apoio_gui)
zuna_teste(tst_painel_servico GUI FONTES tst_painel_servico.cpp DEPENDE zuna_apoio_gui)
if(TARGET zuna_apoio)
  zuna_teste(tst_servico_comandos FONTES tst_servico_comandos.cpp DEPENDE zuna_shell zuna_apoio)
endif()
