var N = __tdNative;
