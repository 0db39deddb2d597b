# Accounts: the module's readers and checks, its requests against the
# simulated Usuarios tool, the own-password screen and the users screen.
zuna_teste(tst_usuarios FONTES tst_usuarios.cpp DEPENDE zuna_system)
if(TARGET zuna_apoio)
  zuna_teste(tst_usuarios_simulador FONTES tst_usuarios_simulador.cpp DEPENDE zuna_system zuna_apoio)
endif()
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui)
  zuna_teste(tst_tela_senha GUI FONTES tst_tela_senha.cpp DEPENDE zuna_system zuna_apoio zuna_apoio_gui)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tst_tela_usuarios.cpp)
    zuna_teste(tst_tela_usuarios GUI FONTES tst_tela_usuarios.cpp DEPENDE zuna_system zuna_apoio zuna_apoio_gui)
  endif()
endif()
# Every system editor confirmed untouched over records the forms do not fully know.
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui)
  zuna_teste(tst_system_sem_toque GUI FONTES tst_system_sem_toque.cpp DEPENDE zuna_system zuna_apoio zuna_apoio_gui)
endif()
