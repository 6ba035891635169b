namespace daftar_core_placeholder {}
