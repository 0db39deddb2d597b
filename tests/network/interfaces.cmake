# The card list and the interfaces screen.
if(TARGET zuna_apoio)
  zuna_teste(tst_interfaces_placas FONTES tst_interfaces_placas.cpp ApoioDeRede.h
             DEPENDE zuna_network zuna_apoio)
endif()
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui)
  zuna_teste(tst_tela_interfaces GUI FONTES tst_tela_interfaces.cpp DEPENDE zuna_network zuna_apoio zuna_apoio_gui)
endif()

# Not a test: pictures of the network screens in the three themes, for a person to look at.
if(TARGET zuna_apoio)
  add_executable(imagens_rede imagens_rede.cpp)
  target_compile_options(imagens_rede PRIVATE ${ZUNA_AVISOS})
  target_link_libraries(imagens_rede PRIVATE zuna_network zuna_apoio Qt6::Test)
endif()
