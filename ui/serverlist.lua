ServerList = {
  { group = "电信", name = "青云一线", id = 1, addr = { "10.0.0.1:7001" } },
  { group = "电信", name = "青云二线", id = 2, addr = { "10.0.0.2:7002" } },
}
