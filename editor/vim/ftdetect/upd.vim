" vorn's update programs.
autocmd BufNewFile,BufRead *.upd setfiletype upd
