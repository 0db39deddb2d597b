# The card list and the interfaces screen.
if(TARGET zuna_apoio)
  zuna_teste(tst_interfaces_placas FONTES tst_interfaces_placas.cpp ApoioDeRede.h
             DEPENDE zuna_network zuna_apoio)
endif()
