# VLANs and VXLAN tunnels: the module, and the VLAN tab of the interfaces screen.
if(TARGET zuna_apoio)
  zuna_teste(tst_vlans FONTES tst_vlans.cpp ApoioDeRede.h DEPENDE zuna_network zuna_apoio)
endif()
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui)
  zuna_teste(tst_aba_vlans GUI FONTES tst_aba_vlans.cpp DEPENDE zuna_network zuna_apoio zuna_apoio_gui)
endif()
