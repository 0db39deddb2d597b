# The three monitoring screens against one simulated machine.
if(TARGET zuna_apoio)
  zuna_teste(tst_maquina_nas_telas GUI FONTES tst_maquina_nas_telas.cpp DEPENDE zuna_monitoring zuna_apoio)
endif()
