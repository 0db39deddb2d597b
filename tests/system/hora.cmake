# Time: the module's readers and checks, its command lines against the
# simulated Hora tool, and the time screen.
zuna_teste(tst_hora FONTES tst_hora.cpp DEPENDE zuna_system)
if(TARGET zuna_apoio)
  zuna_teste(tst_hora_simulador FONTES tst_hora_simulador.cpp DEPENDE zuna_system zuna_apoio)
endif()
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui)
  zuna_teste(tst_tela_hora GUI FONTES tst_tela_hora.cpp DEPENDE zuna_system zuna_apoio zuna_apoio_gui)
endif()
