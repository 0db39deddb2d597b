# The VXLAN tab of the interfaces screen.
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui)
  zuna_teste(tst_aba_vxlans GUI FONTES tst_aba_vxlans.cpp DEPENDE zuna_network zuna_apoio zuna_apoio_gui)
endif()
