/**
{"name":"N","tags":"a, b","bias":"3",}
**/
