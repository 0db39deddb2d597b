# Addresses of a card and bridges: the modules end to end against the simulated appliance.
if(TARGET zuna_apoio)
  zuna_teste(tst_ip_enderecos FONTES tst_ip_enderecos.cpp ApoioDeRede.h DEPENDE zuna_network zuna_apoio)
  zuna_teste(tst_pontes FONTES tst_pontes.cpp ApoioDeRede.h DEPENDE zuna_network zuna_apoio)
endif()
